// Fuzz target: the progress database a player's device holds, opened as at launch. Whatever the
// file holds, the store opens (moving a damaged file aside), reads, writes and reads back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratch();
    fuzz::writeScratch("progress.db", data, size);
    engine::Log log;
    engine::SettingsStore store(fuzz::scratchDir(), log);
    for (auto& [key, value] : store.all()) store.getInt(key);
    store.setInt("KEY GEM MOXEN", 150);
    if (store.getInt("KEY GEM MOXEN") != 150) std::abort();  // a write must read back, on disk or not
    store.setInt("KEY LOCK MOXEN11", 1);
    if (!store.has("KEY LOCK MOXEN11")) std::abort();
    return 0;
}
