#include "FrameRun.h"

#include "SimavrLog.h"

#include <simavr/avr_uart.h>
#include <simavr/avr_watchdog.h>
#include <simavr/sim_avr.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>

// The table of cores that libsimavr exports (its header sim_core_decl.h defines it rather
// than declaring it, so it cannot be included here).
extern "C" avr_kind_t* avr_kind[];

namespace quorvane::sim {
namespace {

// simavr 1.6 prints notes such as "skipping PORTA" with a stray NUL to standard output while
// it builds some cores; the report goes there too, so standard output is closed meanwhile.
class QuietStandardOutput {
public:
    QuietStandardOutput() : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
    }
    ~QuietStandardOutput() {
        std::fflush(stdout);
        if (saved_ >= 0) {
            dup2(saved_, STDOUT_FILENO);
            close(saved_);
        }
    }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

private:
    int saved_;
};

// The frame sleeps in its loop: simavr would sleep for real, for as long as no timer is due.
void NoSleep(avr_t*, avr_cycle_count_t) {}

struct CoreDeleter {
    void operator()(avr_t* avr) const {
        avr_terminate(avr);
        std::free(avr);
    }
};

std::string StateName(int state) {
    switch (state) {
    case cpu_Limbo:
        return "limbo";
    case cpu_Stopped:
        return "stopped";
    case cpu_Running:
        return "running";
    case cpu_Sleeping:
        return "sleeping";
    case cpu_Step:
    case cpu_StepDone:
        return "stepping";
    case cpu_Done:
        return "done";
    case cpu_Crashed:
        return "crashed";
    default:
        return "state " + std::to_string(state);
    }
}

// The reset that the watchdog gives when it runs out: simavr keeps the flag for its own reset
// handler, which sets WDRF and WDE again and starts the watchdog at its shortest period.
void WatchdogReset(avr_t* avr, const std::string& mcu) {
    for (avr_io_t* io = avr->io_port; io != nullptr; io = io->next) {
        if (io->kind != nullptr && std::string(io->kind) == "watchdog") {
            auto* watchdog = reinterpret_cast<avr_watchdog_t*>(io);
            watchdog->reset_context.wdrf = 1;
            watchdog->reset_context.avr_run = avr->run;
            avr_reset(avr);
            return;
        }
    }
    throw std::runtime_error("simavr's " + mcu + " has no watchdog");
}

void NoteUartByte(avr_irq_t*, std::uint32_t value, void* bytes) {
    static_cast<std::vector<std::uint8_t>*>(bytes)->push_back(static_cast<std::uint8_t>(value));
}

// The data address and the value that the instruction at the core's PC stores, where it is an
// out or an sts of the classic core.
std::optional<std::pair<std::uint16_t, std::uint8_t>> StoreAt(const avr_t* avr) {
    const auto word = [avr](std::uint32_t at) {
        return static_cast<std::uint16_t>(avr->flash[at] | avr->flash[at + 1] << 8);
    };
    const std::uint16_t op = word(avr->pc);
    if ((op & 0xF800) == 0xB800) { // out A,Rr
        const unsigned io = ((op >> 5) & 0x30) | (op & 0x0F);
        return std::pair{static_cast<std::uint16_t>(io + 0x20), avr->data[(op >> 4) & 0x1F]};
    }
    if ((op & 0xFE0F) == 0x9200) // sts k,Rr
        return std::pair{word(avr->pc + 2), avr->data[(op >> 4) & 0x1F]};
    return std::nullopt;
}

bool Stopped(int state) {
    return state == cpu_Done || state == cpu_Crashed || state == cpu_Stopped;
}

} // namespace

std::vector<std::string> CoreNames() {
    std::vector<std::string> names;
    for (avr_kind_t** kind = avr_kind; *kind != nullptr; ++kind) {
        for (const char* name : (*kind)->names) {
            if (name != nullptr) {
                names.emplace_back(name);
            }
        }
    }
    return names;
}

RunReport RunFrame(const std::string& mcu, const std::vector<std::uint8_t>& flash,
                   std::uint64_t cycles, const std::vector<NamedAddress>& reads,
                   const RunStart& start) {
    QuietSimavrLog();
    std::unique_ptr<avr_t, CoreDeleter> core;
    {
        const QuietStandardOutput quiet;
        core.reset(avr_make_mcu_by_name(mcu.c_str()));
        if (core) {
            avr_init(core.get());
        }
    }
    if (!core) {
        throw std::runtime_error("simavr has no core named " + mcu);
    }
    avr_t* const avr = core.get();
    if (flash.size() > std::size_t{avr->flashend} + 1) {
        throw std::runtime_error("the image has " + std::to_string(flash.size()) +
                                 " bytes, more than the flash of " + mcu);
    }
    avr->sleep = NoSleep;
    std::vector<std::uint8_t> code = flash;
    avr_loadcode(avr, code.data(), static_cast<std::uint32_t>(code.size()), 0);
    if (start.frequency != 0) {
        avr->frequency = start.frequency;
    }
    if (start.watchdogReset) {
        WatchdogReset(avr, mcu);
    }
    RunReport report;
    if (start.uart != 0) {
        const auto ioctl = static_cast<std::uint32_t>(AVR_IOCTL_UART_GETIRQ(start.uart));
        avr_irq_t* output = avr_io_getirq(avr, ioctl, UART_IRQ_OUTPUT);
        if (output == nullptr) {
            throw std::runtime_error("simavr's " + mcu + " has no UART" + start.uart);
        }
        avr_irq_register_notify(output, NoteUartByte, &report.uartBytes);
    }
    avr->data[R_SPL] = 0;
    avr->data[R_SPH] = 0;

    bool first = true;
    report.lowestPc = UINT32_MAX;
    while (avr->cycle < cycles && !Stopped(avr->state)) {
        const bool runs = avr->state == cpu_Running;
        const std::uint32_t pc = avr->pc / 2;
        if (pc == 0 && !first) {
            ++report.resets; // nothing but a reset leads to word 0, which jumps to Main
        }
        if (runs && start.breakAt == pc) {
            report.hits.push_back(avr->cycle);
        }
        if (runs && !start.traced.empty()) {
            if (const auto store = StoreAt(avr);
                store && std::find(start.traced.begin(), start.traced.end(), store->first) !=
                             start.traced.end()) {
                report.writes.push_back({store->first, store->second, avr->cycle});
            }
        }
        if (runs && !first && pc < report.lowestPc) {
            report.lowestPc = pc;
        }
        avr_run(avr);
        if (runs && first) {
            first = false;
            report.resetTarget = avr->pc / 2;
        }
    }
    report.state = StateName(avr->state);
    report.pc = avr->pc / 2;
    report.sp = static_cast<std::uint16_t>(avr->data[R_SPL] | (avr->data[R_SPH] << 8));
    for (unsigned bit = 0; bit < 8; ++bit) {
        report.sreg = static_cast<std::uint8_t>(report.sreg | ((avr->sreg[bit] ? 1U : 0U) << bit));
    }
    report.ramEnd = avr->ramend;
    report.cycles = avr->cycle;
    for (const NamedAddress& read : reads) {
        if (read.address > avr->ramend) {
            throw std::runtime_error(read.name + " at data address " +
                                     std::to_string(read.address) + " lies past the core's RAM");
        }
        report.registers.emplace_back(read.name, avr->data[read.address]);
    }
    return report;
}

} // namespace quorvane::sim
