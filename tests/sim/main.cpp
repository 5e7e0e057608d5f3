// frame-run: runs an assembled frame on a simavr core and prints what it left behind, one
// "key value" line each, for the frame test's script to compare:
//
//   frame-run --list
//   frame-run --mcu NAME [--cycles N] [--frequency HZ] [--watchdog-reset] [--uart N]
//             [--trace ADDRESS]... [--hits WORD] [--read NAME=ADDRESS]... IMAGE
//
// --watchdog-reset starts the core as a watchdog reset leaves it; --uart N prints each byte
// that UART N sends ("uart-byte 0x55"); --trace prints each store to the data address
// ("write 0x0040 0x86 1234": address, value, cycle); --hits prints the cycle of each run of the
// instruction at the word address WORD ("hit 1234").
//
// IMAGE is Intel HEX or ELF. ADDRESS is a data address (decimal or 0x hex). Exit status 0 after
// a run, 1 when the image or the core fails, 2 for a wrong command line.
#include "FirmwareImage.h"
#include "FrameRun.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Options {
    bool list = false;
    std::string mcu;
    std::uint64_t cycles = 1000;
    quorvane::sim::RunStart start;
    std::vector<quorvane::sim::NamedAddress> reads;
    std::string image;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

unsigned long long Number(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    unsigned long long value = 0;
    try {
        value = std::stoull(text, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) {
        throw UsageError(what + " \"" + text + "\" is no number");
    }
    return value;
}

Options Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 == arguments.size()) {
                throw UsageError(argument + " needs a value");
            }
            return arguments[++i];
        };
        if (argument == "--list") {
            options.list = true;
        } else if (argument == "--mcu") {
            options.mcu = value();
        } else if (argument == "--cycles") {
            options.cycles = Number(value(), "--cycles");
        } else if (argument == "--frequency") {
            options.start.frequency = static_cast<std::uint32_t>(Number(value(), "--frequency"));
        } else if (argument == "--uart") {
            const std::string& unit = value();
            if (unit.size() != 1 || unit[0] < '0' || unit[0] > '3') {
                throw UsageError("--uart takes 0 to 3, not \"" + unit + "\"");
            }
            options.start.uart = unit[0];
        } else if (argument == "--trace") {
            const unsigned long long address = Number(value(), "--trace");
            if (address > 0xFFFF) {
                throw UsageError("--trace address past 0xFFFF");
            }
            options.start.traced.push_back(static_cast<std::uint16_t>(address));
        } else if (argument == "--hits") {
            options.start.breakAt = static_cast<std::uint32_t>(Number(value(), "--hits"));
        } else if (argument == "--watchdog-reset") {
            options.start.watchdogReset = true;
        } else if (argument == "--read") {
            const std::string& read = value();
            const std::size_t equals = read.find('=');
            if (equals == 0 || equals == std::string::npos) {
                throw UsageError("--read takes NAME=ADDRESS, not \"" + read + "\"");
            }
            const unsigned long long address = Number(read.substr(equals + 1), "address");
            if (address > 0xFFFF) {
                throw UsageError("address " + read.substr(equals + 1) + " is past 0xFFFF");
            }
            options.reads.push_back({read.substr(0, equals), static_cast<std::uint16_t>(address)});
        } else if (argument.starts_with("-") || !options.image.empty()) {
            throw UsageError("unexpected argument \"" + argument + "\"");
        } else {
            options.image = argument;
        }
    }
    if (!options.list && (options.mcu.empty() || options.image.empty())) {
        throw UsageError("give --list, or --mcu NAME and an image");
    }
    return options;
}

std::string Hex(unsigned long long value, int digits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, value);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "frame-run: " << error.what() << '\n';
        return 2;
    }
    try {
        if (options.list) {
            for (const std::string& name : quorvane::sim::CoreNames()) {
                std::cout << name << '\n';
            }
            return 0;
        }
        const auto report =
            quorvane::sim::RunFrame(options.mcu, quorvane::sim::ReadFirmwareImage(options.image),
                                    options.cycles, options.reads, options.start);
        std::cout << "state " << report.state << '\n'
                  << "pc " << Hex(report.pc, 4) << '\n'
                  << "sp " << Hex(report.sp, 4) << '\n'
                  << "sreg " << Hex(report.sreg, 2) << '\n'
                  << "reset-target " << Hex(report.resetTarget, 4) << '\n'
                  << "lowest-pc "
                  << (report.lowestPc == UINT32_MAX ? std::string("none") : Hex(report.lowestPc, 4))
                  << '\n'
                  << "ramend " << Hex(report.ramEnd, 4) << '\n'
                  << "cycles " << report.cycles << '\n'
                  << "resets " << report.resets << '\n';
        for (const auto& [name, value] : report.registers) {
            std::cout << "reg " << name << ' ' << Hex(value, 2) << '\n';
        }
        for (const std::uint8_t byte : report.uartBytes) {
            std::cout << "uart-byte " << Hex(byte, 2) << '\n';
        }
        for (const std::uint64_t cycle : report.hits) {
            std::cout << "hit " << cycle << '\n';
        }
        for (const auto& write : report.writes) {
            std::cout << "write " << Hex(write.address, 4) << ' ' << Hex(write.value, 2) << ' '
                      << write.cycle << '\n';
        }
    } catch (const std::exception& error) {
        std::cerr << "frame-run: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
