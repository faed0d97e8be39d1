// SPDX-License-Identifier: MIT
// Cost of a typical settings change: 200 writes followed by a save. Arg 0 is
// what the frame pays (the save only hands the text to the writer thread);
// arg 1 also waits for the write, which syncs to disk, so that figure depends
// mostly on the file system below the temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.hpp"

namespace {

void BM_PrefsWriteAndSave(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("cannot create a temporary directory");
        return;
    }
    const fs::path dir = tmpl;
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("LEVEL_" + std::to_string(i));

    engine::PrefStore store(dir / engine::PrefStore::file_name);
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < 200; ++i) {
            if (i % 2)
                store.set_int(keys[i], round + i);
            else
                store.set_float(keys[i], static_cast<float>(round + i) * 0.1f);
        }
        if (!store.save() || (state.range(0) && !store.flush())) {
            state.SkipWithError("save failed");
            break;
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * 200);
    store.flush();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWriteAndSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
