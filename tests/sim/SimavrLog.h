// libsimavr's log, which its readers and cores share.
#pragma once

namespace quorvane::sim {

// Sends simavr's errors to standard error, where a failing test shows them, and drops its
// notes ("Loaded 128 .text at address 0x0"), which would reach standard output among the
// runner's report.
void QuietSimavrLog();

} // namespace quorvane::sim
