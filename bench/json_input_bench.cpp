// What the checks of outside JSON (nesting, repeated keys) cost next to the
// library's plain parse, on the game's largest data file and on a whole
// scene build.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json_input.h"
#include "scene/game_scene.h"

namespace {

std::string LargestDataFile() {
    std::ifstream in(std::string(WD_BENCH_DATA_DIR) + "/scene/kitchen.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void PlainJsonParse(benchmark::State& state) {
    const std::string text = LargestDataFile();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(PlainJsonParse);

void CheckedJsonParse(benchmark::State& state) {
    const std::string text = LargestDataFile();
    for (auto _ : state) benchmark::DoNotOptimize(wd::ReadJsonInput(text));
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(CheckedJsonParse);

void SceneBuild(benchmark::State& state) {
    wd::SceneOptions options;
    options.dataDir = WD_BENCH_DATA_DIR;
    for (auto _ : state) benchmark::DoNotOptimize(wd::GameScene::Build(options));
}
BENCHMARK(SceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
