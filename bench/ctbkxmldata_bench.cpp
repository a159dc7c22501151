// Parsing speed of large and hostile documents.

#include "ctbkxmldata.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Builds three inputs once each, in function-local statics so that making them stays outside the
// timing, and has Parse feed each to a fresh CTBKXMLData on every iteration, reporting bytes per
// second. ManyRecords repeats wallpaper records until the text reaches at least 5 MiB. Junk is
// exactly 5 MiB of characters drawn from "<>/ab" with a fixed seed, so every run sees the same
// bytes. DeepNesting nests distinctly named elements until the opening tags alone reach 2.5 MiB.
std::string ManyRecords() {
    std::string text = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n<Wallpapers>\n";
    for (int i = 0; text.size() < (5 << 20); ++i)
        text += "\t<Wallpaper>\n\t\t<Type>File</Type>\n\t\t<Category>Nature</Category>\n\t\t<Path>/home/user/"
                "Pictures/wallpaper-" +
                std::to_string(i) + ".jpg</Path>\n\t</Wallpaper>\n";
    return text + "</Wallpapers>\n";
}

std::string Junk() {
    std::mt19937 random(1);
    std::string text(5 << 20, '\0');
    for (char& c : text)
        c = "<>/ab"[random() % 5];
    return text;
}

std::string DeepNesting() {
    std::string open, close;
    for (int i = 0; open.size() < (5 << 19); ++i) {
        open += "<e" + std::to_string(i) + ">";
        // Inserting at the front puts the closing tags in the reverse order of the openings, so
        // the document stays well formed however deep it goes.
        close.insert(0, "</e" + std::to_string(i) + ">");
    }
    return open + "x" + close;
}

void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        CTBKXMLData root;
        benchmark::DoNotOptimize(root.ParseDocument(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ManyRecords(benchmark::State& state) {
    static const std::string text = ManyRecords();
    Parse(state, text);
}
void BM_Junk(benchmark::State& state) {
    static const std::string text = Junk();
    Parse(state, text);
}
void BM_DeepNesting(benchmark::State& state) {
    static const std::string text = DeepNesting();
    Parse(state, text);
}

BENCHMARK(BM_ManyRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Junk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepNesting)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
