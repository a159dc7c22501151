// Times every image effect on a screen-size canvas of random pixels:
//   effects_bench [--benchmark_filter=Puzzle] [--benchmark_repetitions=5]
#include "effectnames.h"
#include "effects/imageeffects.h"
#include "image.h"
#include "randomsource.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Registers one benchmark for each effect index at 1920x1080 and at 3840x2160, named from
// EffectNames. Each benchmark makes one random picture seeded with 1 and copies it back onto the
// canvas with the timer paused, so every run works on the same pixels. Each reports pixels per
// second.
Image RandomPicture(int width, int height) {
    Image image(width, height);
    std::mt19937 generator(1);
    for (uint8_t& value : image.bytes())
        value = static_cast<uint8_t>(generator());
    return image;
}

void TimeEffect(benchmark::State& state, int index, int width, int height) {
    const Image picture = RandomPicture(width, height);
    Image canvas = picture;
    RandomSource random(1);
    for (auto _ : state) {
        state.PauseTiming();
        canvas = picture; // every run starts from the same picture
        state.ResumeTiming();
        effects::RunEffect(index, canvas, random);
        benchmark::DoNotOptimize(canvas.bytes().data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(width) * height);
}

// The lambda runs during static initialisation, so every benchmark is registered before the main
// from BENCHMARK_MAIN applies its filters. The bool exists only to make that call happen.
const bool Registered = [] {
    for (int i = 0; i < EffectCount; ++i) {
        for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
            const std::string name =
                std::string(EffectNames()[i]) + "/" + std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark(name.c_str(), TimeEffect, i, width, height)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
