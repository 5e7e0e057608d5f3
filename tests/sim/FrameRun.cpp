#include "FrameRun.h"

#include "SimavrLog.h"

#include <simavr/avr_watchdog.h>
#include <simavr/sim_avr.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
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
    avr->data[R_SPL] = 0;
    avr->data[R_SPH] = 0;

    RunReport report;
    bool first = true;
    report.lowestPc = UINT32_MAX;
    while (avr->cycle < cycles && !Stopped(avr->state)) {
        const bool runs = avr->state == cpu_Running;
        const std::uint32_t pc = avr->pc / 2;
        if (pc == 0 && !first) {
            ++report.resets; // nothing but a reset leads to word 0, which jumps to Main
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
