#include "SimavrLog.h"

#include <simavr/sim_avr.h>

#include <cstdarg>
#include <cstdio>

namespace quorvane::sim {
namespace {

void Log(avr_t*, const int level, const char* format, va_list arguments) {
    if (level <= LOG_ERROR) {
        std::vfprintf(stderr, format, arguments);
    }
}

} // namespace

void QuietSimavrLog() {
    avr_global_logger_set(Log);
}

} // namespace quorvane::sim
