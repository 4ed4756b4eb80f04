// How long the engine's frame loop takes: the whole scene headless, and the
// timed-task runner on its own.
#include <benchmark/benchmark.h>

#include <vector>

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

struct Ticker {
    wd::TaskRunner& runner;

    wd::Task Tick() {
        co_await wd::Wait(1.0);
        runner.Start(this, &Ticker::Tick);
    }
};

// A thousand one-second timers chained for a virtual minute.
void TimerChains(benchmark::State& state) {
    for (auto _ : state) {
        wd::TaskRunner runner;
        std::vector<Ticker> tickers(1000, Ticker{runner});
        for (Ticker& ticker : tickers) runner.Start(&ticker, &Ticker::Tick);
        for (int frame = 1; frame <= 3600; ++frame) runner.RunUntil(wd::SecondsToMicros(frame / 60.0));
        benchmark::DoNotOptimize(runner.RunningCount());
    }
    state.SetItemsProcessed(state.iterations() * 60 * 1000);
}
BENCHMARK(TimerChains)->Unit(benchmark::kMillisecond);

}  // namespace
