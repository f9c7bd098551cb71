// Loading a saved game as its list of found pets or journal records grows: a save with n entries,
// loaded whole (no script, a journal file of its own). Each figure is the load time against the
// baseline's frame copy ("x_memcpy"); the step from one size to four times it should stay near
// four times the time (a list searched per entry would make it sixteen).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Baseline.h"
#include "core/ConfigFile.h"
#include "game/state/CZVGameStateData.h"
#include "game/state/Journal_GameStateData.h"

namespace {

std::string Folder() {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/orvex-bench-save-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        std::string f = dir ? dir : "/tmp";
        setenv("XDG_DATA_HOME", (f + "/xdg").c_str(), 1);
        return f;
    }();
    return folder;
}

std::u16string WriteSave(int n, const std::string& section, const std::string& key) {
    const std::string name = Folder() + "/save-" + section + std::to_string(n) + ".cfg";
    std::string text = "[Main]\nLevel=1\nLevelState=1\n[" + section + "]\nCount=" + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) text += key + std::to_string(i) + "=id_" + std::to_string(i) + "\n";
    if (std::FILE* out = std::fopen(name.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    return std::u16string(name.begin(), name.end());
}

void BM_SaveLoadFoundPets(benchmark::State& state) {
    ConfigFile::TurnEncryption(false);
    const std::u16string save = WriteSave(static_cast<int>(state.range(0)), "FoundPets", "Pet");
    CZVGameStateData data(nullptr, save);
    orvex_bench::RunTimed(state, [&] { data.Load(save); });
    state.counters["pets"] = static_cast<double>(data.GetFoundPetCount());
}
BENCHMARK(BM_SaveLoadFoundPets)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for the journal's records (each is looked up among those already read).
void BM_SaveLoadJournal(benchmark::State& state) {
    ConfigFile::TurnEncryption(false);
    const std::u16string save = WriteSave(static_cast<int>(state.range(0)), "Journal", "Record");
    CZVGameStateData data(nullptr, save);
    orvex_bench::RunTimed(state, [&] { data.Load(save); });
    state.counters["records"] = static_cast<double>(data.GetJournalState()->records.size());
}
BENCHMARK(BM_SaveLoadJournal)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
