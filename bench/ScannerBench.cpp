// In-process throughput of the header scanner on a large generated header, beside a plain line
// count of the same bytes (what "wc -l" does), so that the two can be read side by side.
#include "header/LineScanner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Debian's avra headers, repeated to 64 MiB: the lines of real "*def.inc" files.
const std::string& LargeHeader() {
    static const std::string text = [] {
        std::string headers;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/share/avra")) {
            std::ifstream in(entry.path(), std::ios::binary);
            headers.append(std::istreambuf_iterator<char>(in), {});
        }
        if (headers.empty())
            throw std::runtime_error("no headers in /usr/share/avra (install avra)");
        std::string out;
        out.reserve(64u << 20);
        while (out.size() + headers.size() <= (64u << 20))
            out += headers;
        return out;
    }();
    return text;
}

void ScanHeader(benchmark::State& state) {
    const std::string& text = LargeHeader();
    for (auto _ : state) {
        quorvane::THeader header = quorvane::ScanHeaderText(text);
        benchmark::DoNotOptimize(header);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(ScanHeader)->Unit(benchmark::kMillisecond);

void CountLines(benchmark::State& state) {
    const std::string& text = LargeHeader();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char* p = text.data();
        const char* const end = p + text.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))))) {
            ++lines;
            ++p;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(CountLines)->Unit(benchmark::kMillisecond);

} // namespace
