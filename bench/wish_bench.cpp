// What a wish costs: one ten-wish as the menu makes it, on the game's own
// scene and tables, and the simulator's throughput.
#include <benchmark/benchmark.h>

#include "scene/controllers.h"
#include "scene/game_scene.h"
#include "wish/simulator.h"

namespace {

std::unique_ptr<wd::GameScene> StartedScene() {
    wd::SceneOptions options;
    options.dataDir = WD_BENCH_DATA_DIR;
    options.services.seed = 1;
    auto scene = wd::GameScene::Build(options);
    scene->Start();
    return scene;
}

// Sets Wishes to 10 and runs BeforeWish and WishButton, as the ten-wish
// button does: the roll, the falling-star clip and the records.
void TenWish(benchmark::State& state) {
    auto scene = StartedScene();
    wd::Wish& wish = *scene->GetControllers().wish;
    for (auto _ : state) {
        wish.Wishes = 10;
        wish.BeforeWish();
        wish.WishButton();
        benchmark::DoNotOptimize(wish.Dropped.data());
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(TenWish);

// Wishes a second through the simulator on the first character banner.
void Simulator(benchmark::State& state) {
    const long long wishes = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = StartedScene();
        const wd::Controllers& game = scene->GetControllers();
        state.ResumeTiming();
        const wd::SimulationResult result =
            wd::Simulate(*game.wish, scene->GetEngine().Rng(), 0, wishes, 7, 0);
        benchmark::DoNotOptimize(result.fiveStar);
    }
    state.SetItemsProcessed(state.iterations() * wishes);
}
BENCHMARK(Simulator)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
