// The odd header contents that both halves of the bad-file matrix (the command-line tool and
// the window) read, each with the clean header that must give the same results.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::test {

// A few lines of an ATmega8 header, CR LF ended: device, SPL, SPH, PORTB1, SRAM_START.
extern const std::string M8Lines;

struct TOddSample {
    std::string Name;
    std::string (*Content)();
    std::string Clean; // a plain header with the same meaning
};

// Random bytes before a header, no line ends, a ten-megabyte line.
const std::vector<TOddSample>& OddSamples();

// Files that read but are no device header: the read is refused with the message
// "PATH: not a device header (REASON)".
struct TNotHeaderSample {
    std::string Name;
    std::string (*Content)();
    std::string Reason;
};

// Binary files, random bytes, a real header without its line ends, an empty file.
const std::vector<TNotHeaderSample>& NotHeaderSamples();

// 1 GiB of header text: a port and a device line at the start, megabyte lines, long
// "SRAM_START" lines and every kind of line end between, and the lines that count at the very
// end, so that a scan that stops early gives other results.
void WriteGigabyteHeader(const std::filesystem::path& path);
// What the gigabyte header means, as a small header.
extern const std::string GigabyteClean;

// Bytes above 0x7F in the device name and the SRAM start text, valid UTF-8 and not.
extern const std::string HighBytesName; // "AT" 80 FF, then "ä" as UTF-8, then C3 28
extern const std::string HighBytesSram; // " 0x60 ; " Latin-1 "été", a UTF-8 surrogate, F8
std::string HighBytesHeader();

// Headers that cannot be read. Make creates what the path names (or nothing) in `dir` and
// returns the path; the error is: Action "<path>": Reason.
struct TUnreadableSample {
    std::string Name;
    std::filesystem::path (*Make)(const std::filesystem::path& dir);
    bool AsNobody; // permission bits hold only for a user other than root
    std::string Action;
    std::string Reason;
};
const std::vector<TUnreadableSample>& UnreadableSamples();

// The built tool's frame of avra's ATmega8 header, which every write of the table of write
// targets carries; made once a run.
const std::string& M8Frame();

// What an output file held before a write that must fail.
extern const std::string OldFrame;

// Where standard output goes for a write that must fail: a file holding OldFrame (for a
// file-size limit), and /dev/full.
std::filesystem::path OverOldFile(const std::filesystem::path& dir);
std::filesystem::path FullDevice(const std::filesystem::path& dir);

} // namespace quorvane::test
