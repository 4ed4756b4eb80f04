// How long the engine's frame loop takes: the whole scene headless, and the
// timed-task runner on its own.
#include <benchmark/benchmark.h>

#include "platform/tasks.h"
#include "scene/game_scene.h"

namespace {

void SceneFrame(benchmark::State& state) {
    wd::SceneOptions options;
    options.dataDir = WD_BENCH_DATA_DIR;
    options.services.seed = 1;
    auto scene = wd::GameScene::Build(options);
    scene->Start();
    for (auto _ : state) scene->GetEngine().Frame(1.0 / 60.0);
}
BENCHMARK(SceneFrame);

wd::Task Ticker(wd::TaskRunner& runner, const void* owner) {
    co_await wd::Wait(1.0);
    runner.Start(owner, Ticker(runner, owner));
}

// A thousand one-second timers chained for a virtual minute.
void TimerChains(benchmark::State& state) {
    for (auto _ : state) {
        wd::TaskRunner runner;
        for (int i = 0; i < 1000; ++i) runner.Start(&runner, Ticker(runner, &runner));
        for (int frame = 1; frame <= 3600; ++frame) runner.RunUntil(wd::SecondsToMicros(frame / 60.0));
        benchmark::DoNotOptimize(runner.RunningCount());
    }
    state.SetItemsProcessed(state.iterations() * 60 * 1000);
}
BENCHMARK(TimerChains)->Unit(benchmark::kMillisecond);

}  // namespace
