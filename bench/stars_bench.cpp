// Star lookups on the bundled star files: one key again and again with the
// page cache warm, 1,000 random keys of the index, the callsign lookup's
// worst case, a callsign with "/" at a call area, and reading the star table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "disk/disk.hpp"
#include "platform/dos.hpp"
#include "stars/stars.hpp"

namespace {

using namespace vespra;

const std::filesystem::path SourceDir = std::filesystem::path(__FILE__).parent_path().parent_path();

void OpenBundledStarFiles() {
    dos::MapDrive('A', (SourceDir / "data").string());
    SetDiskAnswers("A", ColourDiskAnswer());
    OpenStarFiles();
}

std::vector<std::string> IndexKeys() {
    std::ifstream f(SourceDir / "tests" / "stars" / "star_keys.tsv");
    std::vector<std::string> keys;
    for (std::string line; std::getline(f, line);) keys.push_back(line.substr(0, line.find('\t')));
    return keys;
}

void BM_WarmStarLookUp(benchmark::State& state) {
    OpenBundledStarFiles();
    std::optional<Place> star;
    for (auto _ : state) {
        star = LookUpStar("ITALY");
        benchmark::DoNotOptimize(star);
    }
    if (!star) state.SkipWithError("ITALY not found");
}
BENCHMARK(BM_WarmStarLookUp)->Unit(benchmark::kMicrosecond);

void BM_ThousandRandomStarLookUps(benchmark::State& state) {
    OpenBundledStarFiles();
    const std::vector<std::string> keys = IndexKeys();
    if (keys.empty()) {
        state.SkipWithError("no key table");
        return;
    }
    std::mt19937 gen(1);
    std::vector<std::string> picked(1000);
    for (std::string& k : picked) k = keys[gen() % keys.size()];
    int missed = 0;
    for (auto _ : state) {
        for (const std::string& k : picked) {
            std::optional<Place> star = LookUpStar(k);
            missed += !star;
            benchmark::DoNotOptimize(star);
        }
    }
    if (missed) state.SkipWithError("a key of the index was not found");
}
BENCHMARK(BM_ThousandRandomStarLookUps)->Unit(benchmark::kMicrosecond);

// The callsign lookup's worst case with the page cache warm: a callsign of 7
// characters whose only prefix in the list is its first letter, so the key,
// the star table's exact callsigns and six longer prefixes are searched in
// vain before "F" is found: eight searches of the index.
void BM_WarmWorstCaseCallsignLookUp(benchmark::State& state) {
    OpenBundledStarFiles();
    std::optional<Place> star;
    for (auto _ : state) {
        star = ResolveStar("F1ZZZZZ");
        benchmark::DoNotOptimize(star);
    }
    if (!star || star->name != "F1ZZZZZ France") state.SkipWithError("F1ZZZZZ not found in France");
}
BENCHMARK(BM_WarmWorstCaseCallsignLookUp)->Unit(benchmark::kMicrosecond);

// A callsign of two parts placed at its call area: W1AW/VE3 is Ontario.
void BM_CallsignWithPartsAtItsCallArea(benchmark::State& state) {
    OpenBundledStarFiles();
    std::optional<Place> star;
    for (auto _ : state) {
        star = ResolveStar("W1AW/VE3");
        benchmark::DoNotOptimize(star);
    }
    if (!star || star->name != "W1AW/VE3 Canada") state.SkipWithError("W1AW/VE3 not found in Canada");
}
BENCHMARK(BM_CallsignWithPartsAtItsCallArea)->Unit(benchmark::kMicrosecond);

// Reading and checking the whole star table, as the first look-up beyond the
// keys does once.
void BM_LoadStarTable(benchmark::State& state) {
    OpenBundledStarFiles();
    for (auto _ : state) {
        LoadStarTable("A:RUDEZOD.TAB");
        benchmark::DoNotOptimize(StarTableFault());  // the first look-up reads it
    }
    if (!StarTableFault().empty()) state.SkipWithError(StarTableFault().c_str());
}
BENCHMARK(BM_LoadStarTable)->Unit(benchmark::kMillisecond);

}  // namespace
