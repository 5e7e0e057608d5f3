#include "avrlibc/AvrGcc.h"

#include "avrlibc/ProgramRun.h"
#include "avrlibc/WholeFile.h"
#include "fileio/FileError.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quorvane {

namespace {

#if defined(_WIN32)
constexpr const char* NullDevice = "NUL";
#else
constexpr const char* NullDevice = "/dev/null";
#endif

const std::string Remedy =
    "avr-libc's devices are read through avr-gcc; install " + std::string(ToolchainPackages);

void CheckDeviceName(std::string_view mmcu) {
    if (!IsDeviceName(mmcu))
        throw FileError::Unusable("avr-libc", "\"" + std::string(mmcu) +
                                                  "\" is no device name (letters and digits)");
}

// The first line of what avr-gcc said on failure, which names the cause.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

// The program's standard output; a failed run raises FileError naming `what`.
std::string OutputOf(const TAvrGcc& gcc, const std::vector<std::string>& arguments,
                     const std::string& what) {
    const TProgramRun run = RunProgram(arguments, Remedy);
    if (run.ExitCode != 0) {
        const std::string said = FirstLine(run.Err);
        const std::string status =
            run.ExitCode < 0 ? "ended by a signal" : "exit " + std::to_string(run.ExitCode);
        throw FileError("Cannot run", gcc.Program + " " + what,
                        status + (said.empty() ? "" : ": " + said) + " (" +
                            std::string(ToolchainPackages) + " provide avr-gcc and avr-libc)");
    }
    return run.Out;
}

// The words of a make dependency rule ("null.o: /dev/null /usr/lib/avr/include/avr/io.h \"),
// with its escapes undone: "\ " is a blank of a path, "$$" a "$".
std::vector<std::string> DependencyWords(std::string_view rule) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < rule.size(); ++i) {
        const char c = rule[i];
        if (c == '\\' && i + 1 < rule.size() && (rule[i + 1] == ' ' || rule[i + 1] == '#')) {
            word += rule[++i];
        } else if (c == '\\' && i + 1 < rule.size() && rule[i + 1] == '\n') {
            ++i; // a continued line
        } else if (c == '$' && i + 1 < rule.size() && rule[i + 1] == '$') {
            word += rule[++i];
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

// The "-Ttext" address of a specs file's "*link_text_start:" entry, whose lines run to the next
// blank line.
std::uint32_t TextStartOfSpecs(const std::string& specs) {
    constexpr std::string_view entry = "*link_text_start:";
    const std::size_t at = specs.find(entry);
    if (at == std::string::npos)
        return 0;
    const std::size_t end = specs.find("\n\n", at);
    const std::string body = specs.substr(at + entry.size(), end - at - entry.size());
    const std::size_t option = body.find("-Ttext");
    if (option == std::string::npos)
        return 0;
    const char* value = body.c_str() + option + 6;
    while (*value == ' ' || *value == '\t' || *value == '=')
        ++value;
    return static_cast<std::uint32_t>(std::strtoul(value, nullptr, 0));
}

} // namespace

bool IsDeviceName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::string DeviceMacroText(const TAvrGcc& gcc, std::string_view mmcu) {
    CheckDeviceName(mmcu);
    const std::string device = "-mmcu=" + std::string(mmcu);
    return OutputOf(gcc,
                    {gcc.Program, device, "-E", "-dM", "-x", "assembler-with-cpp", NullDevice,
                     "-include", "avr/io.h"},
                    device);
}

std::string IoHeaderPath(const TAvrGcc& gcc) {
    const std::string rule = OutputOf(
        gcc,
        {gcc.Program, "-E", "-M", "-x", "assembler-with-cpp", NullDevice, "-include", "avr/io.h"},
        "-M -include avr/io.h");
    for (const std::string& word : DependencyWords(rule)) {
        if (word.size() > 9 && word.ends_with("/avr/io.h"))
            return word;
    }
    throw FileError::Unusable(gcc.Program, "its preprocessor finds no <avr/io.h>; install " +
                                               std::string(ToolchainPackages));
}

std::uint32_t LinkedTextStart(const TAvrGcc& gcc, std::string_view mmcu) {
    CheckDeviceName(mmcu);
    const std::string device = "-mmcu=" + std::string(mmcu);
    const std::string query = "-print-file-name=device-specs/specs-" + std::string(mmcu);
    std::string path = OutputOf(gcc, {gcc.Program, device, query}, query);
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    // Where avr-gcc has no such file it prints the name back as it was asked: no specs, no
    // start of their own.
    if (path.empty() || path.front() != '/')
        return 0;
    return TextStartOfSpecs(ReadWholeFile(path));
}

} // namespace quorvane
