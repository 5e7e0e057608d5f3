#include "Samples.h"

#include "tests/support/Child.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace quorvane::test {

const std::string M8Lines = ".device ATmega8\r\n.equ SPL = 0x3d\r\n.equ SPH = 0x3e\r\n"
                            ".equ PORTB1 = 1\r\n.equ SRAM_START = 0x0060\r\n";

namespace {

std::string Random(std::size_t size, bool withZeroBytes) {
    std::mt19937 generator(20240607);
    std::uniform_int_distribution<int> byte(withZeroBytes ? 0 : 1, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(generator));
    return bytes;
}

std::string WithoutLineEnds(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

} // namespace

const std::vector<TOddSample>& OddSamples() {
    static const std::vector<TOddSample> samples = {
        // Without zero bytes the whole megabyte is split at its random CR and LF bytes.
        {"RandomBytesThenHeader", [] { return Random(1 << 20, false) + "\n" + M8Lines; }, M8Lines},
        {"NoLineEndAtAll", [] { return std::string(".device ATmega8"); }, ".device ATmega8\r\n"},
        {"TenMegabyteLine",
         [] { return M8Lines + ".equ SRAM_START = 0x0100 " + std::string(10 << 20, 'x'); },
         M8Lines + ".equ SRAM_START = 0x0100 " + std::string(255 - 8, 'X')},
    };
    return samples;
}

namespace {

// The line of the first zero byte, counted from 1 at CR LF, CR and LF.
std::string ZeroByteReason(const std::string& bytes) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\0'; ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return "a NUL byte on line " + std::to_string(line);
}

} // namespace

const std::vector<TNotHeaderSample>& NotHeaderSamples() {
    static const std::vector<TNotHeaderSample> samples = {
        // An executable holds a zero byte among its first eight bytes.
        {"Executable", [] { return ReadBytes("/bin/true"); }, "a NUL byte on line 1"},
        {"RandomBytes", [] { return Random(1 << 20, true); },
         ZeroByteReason(Random(1 << 20, true))},
        {"RandomBytesWithoutZero", [] { return Random(1 << 20, false); }, "no .DEVICE line"},
        {"HeaderAfterZeroByte", [] { return std::string("\0", 1) + M8Lines; },
         "a NUL byte on line 1"},
        {"HeaderWithoutLineEnds",
         [] { return WithoutLineEnds(ReadBytes(QUORVANE_AVRA_DIR "/m8def.inc")); },
         "no .DEVICE line"},
        {"Empty", [] { return std::string(); }, "no .DEVICE line"},
    };
    return samples;
}

void WriteGigabyteHeader(const std::filesystem::path& path) {
    std::string chunk;
    chunk += ".equ SRAM_START = 0x0080\r\n.EQU PORTC4 = 4\r; comment\n\r";
    chunk += ".equ SRAM_START" + std::string(400, ' ') + "= 0x0090" + std::string(600, 'y') + "\n";
    while (chunk.size() < (1u << 19))
        chunk += "; .equ PORTA7 = 7 is a comment, .device ATtiny13 too\r\n";
    chunk += std::string((1u << 20) - chunk.size() - 1, 'x') + "\n";

    std::ofstream out(path, std::ios::binary);
    out << ".equ PORTA0 = 0\n";
    for (int i = 0; i < 1024; ++i)
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out << ".device ATmega8\n.equ SPL = 0x3d\n.equ PORTB2 = 2\n.equ SRAM_START = 0x0100";
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

const std::string GigabyteClean = ".equ PORTA0 = 0\n.equ PORTC4 = 4\n.device ATmega8\n"
                                  ".equ SPL = 0x3d\n.equ PORTB2 = 2\n.equ SRAM_START = 0x0100\n";

const std::string HighBytesName = "AT\x80\xff\xc3\xa4\xc3\x28";
const std::string HighBytesSram = " 0x60 ; \xe9t\xe9 \xed\xa0\x80 \xf8";

std::string HighBytesHeader() {
    return ".device " + HighBytesName + "\n.equ SRAM_START =" + HighBytesSram + "\n";
}

namespace {

namespace fs = std::filesystem;

fs::path MissingFile(const fs::path& dir) {
    return dir / "m8def.inc";
}

fs::path Folder(const fs::path& dir) {
    fs::create_directory(dir / "m8def.inc");
    return dir / "m8def.inc";
}

fs::path NoReadPermission(const fs::path& dir) {
    WriteBytes(dir / "m8def.inc", ".device ATmega8\n");
    fs::permissions(dir / "m8def.inc", fs::perms::owner_write);
    return dir / "m8def.inc";
}

fs::path FolderWithoutSearchPermission(const fs::path& dir) {
    fs::create_directory(dir / "locked");
    WriteBytes(dir / "locked" / "m8def.inc", ".device ATmega8\n");
    fs::permissions(dir / "locked", fs::perms::none);
    return dir / "locked" / "m8def.inc";
}

} // namespace

const std::vector<TUnreadableSample>& UnreadableSamples() {
    static const std::vector<TUnreadableSample> samples = {
        {"MissingFile", MissingFile, false, "Cannot open", "No such file or directory"},
        {"Folder", Folder, false, "Cannot read", "Is a directory"},
        {"NoReadPermission", NoReadPermission, true, "Cannot open", "Permission denied"},
        {"UnsearchableDir", FolderWithoutSearchPermission, true, "Cannot open",
         "Permission denied"},
    };
    return samples;
}

const std::string OldFrame = "; the frame written yesterday\r\n";

fs::path OverOldFile(const fs::path& dir) {
    WriteBytes(dir / "frame.asm", OldFrame);
    return dir / "frame.asm";
}

fs::path FullDevice(const fs::path&) {
    return "/dev/full";
}

const std::string& M8Frame() {
    static const std::string frame = [] {
        TChildRun run;
        run.Args = {QUORVANE_CLI, "--header", std::string(QUORVANE_AVRA_DIR) + "/m8def.inc"};
        const TChildResult result = RunChild(run);
        if (result.ExitCode != 0 || result.Out.empty())
            throw std::runtime_error("no frame of m8def.inc: " + Describe(result));
        return result.Out;
    }();
    return frame;
}

} // namespace quorvane::test
