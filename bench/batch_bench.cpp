// Answers for scripts in bulk: 10,000 sun requests read from an input, one a
// line, answered and written as a script would get them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "batch/batch.hpp"
#include "platform/dos.hpp"

namespace {

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

// 10,000 requests over the globe and the year; with keys, every fourth place
// is a star key instead of a position.
std::string SunRequests(bool keys) {
    const char* stars[] = {"G", "JA", "ZONE5", "VK", "JAPAN", "W"};
    std::ostringstream s;
    for (int i = 0; i < 10000; ++i) {
        s << "sun ";
        if (keys && i % 4 == 0) s << '"' << stars[i % 6] << '"';
        else s << (i * 7) % 181 - 90 << ',' << (i * 13) % 361 - 180;
        s << ' ' << i % 12 + 1 << ' ' << i % 28 + 1 << ' ' << i % 24 - 12 << '\n';
    }
    return s.str();
}

// The whole bulk run: reading the lines, the answers, the output. arg 0: text,
// 1: CSV, 2: JSON; arg 1: with star keys.
void BM_BulkSunRequests(benchmark::State& state) {
    dos::MapDrive('A', (SourceDir / "data").string());
    const char* formats[] = {"text", "csv", "json"};
    const std::string input = SunRequests(state.range(1) != 0);
    for (auto _ : state) {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int code = vespra::batch::RunBatch({"--format", formats[state.range(0)], "-"}, in, out, err);
        if (code != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["per_request"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BulkSunRequests)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
