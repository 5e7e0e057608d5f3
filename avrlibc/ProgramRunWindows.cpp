#include "avrlibc/ProgramRun.h"

#include "fileio/FileError.h"
#include "fileio/WindowsFiles.h"

#include <thread>
#include <windows.h>

namespace quorvane {

namespace {

// One argument of a command line as the C run-time of the program splits it again: in quotes,
// each quote escaped, and the backslashes before a quote or the closing quote doubled.
std::wstring Quoted(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

class TOwnedHandle {
public:
    TOwnedHandle() = default;
    ~TOwnedHandle() { Close(); }
    TOwnedHandle(const TOwnedHandle&) = delete;
    TOwnedHandle& operator=(const TOwnedHandle&) = delete;
    HANDLE* Out() { return &handle_; }
    HANDLE Get() const { return handle_; }
    void Close() {
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

void ReadAll(HANDLE pipe, std::string& text) {
    char block[4096];
    DWORD got = 0;
    while (::ReadFile(pipe, block, sizeof block, &got, nullptr) && got > 0)
        text.append(block, got);
}

} // namespace

TProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& remedy) {
    const std::string& program = arguments.at(0);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    TOwnedHandle outRead, outWrite, errRead, errWrite, input;
    if (!::CreatePipe(outRead.Out(), outWrite.Out(), &inherited, 0) ||
        !::CreatePipe(errRead.Out(), errWrite.Out(), &inherited, 0))
        throw SystemError("Cannot run", program, ::GetLastError());
    // The parent's ends stay its own.
    ::SetHandleInformation(outRead.Get(), HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead.Get(), HANDLE_FLAG_INHERIT, 0);
    *input.Out() = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = outWrite.Get();
    startup.hStdError = errWrite.Get();
    std::wstring line;
    for (const std::string& argument : arguments)
        line += (line.empty() ? L"" : L" ") + Quoted(WidePath(argument));
    PROCESS_INFORMATION process{};
    // No application name: the program is looked for on PATH, with ".exe", as a shell would.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process))
        throw FileError("Cannot run", program, SystemReason(::GetLastError()) + ": " + remedy);
    TOwnedHandle child, thread;
    *child.Out() = process.hProcess;
    *thread.Out() = process.hThread;
    outWrite.Close();
    errWrite.Close();
    input.Close();
    TProgramRun run;
    // Both pipes at once, so that the program never stalls on a full one.
    std::thread errors([&] { ReadAll(errRead.Get(), run.Err); });
    ReadAll(outRead.Get(), run.Out);
    errors.join();
    ::WaitForSingleObject(child.Get(), INFINITE);
    DWORD code = 0;
    run.ExitCode = ::GetExitCodeProcess(child.Get(), &code) ? static_cast<int>(code) : -1;
    return run;
}

} // namespace quorvane
