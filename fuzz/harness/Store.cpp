// The preference file, the save records and a save journal, as a start reads them from a
// damaged disk; what is read must write back and read again unchanged.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveSet.h"
#include "fuzz/Harnesses.h"
#include "game/calendar/RandomEventSaveFile.h"
#include "game/play/ChoiceData.h"
#include "game/state/AbilityJsonFile.h"

namespace fuzz {
namespace {
template <class Record>
void RoundTrip(const std::string& text) {
    auto record = engine::FromJson<Record>(text);
    if (!record) return;
    std::string once = engine::ToJson(*record);
    auto again = engine::FromJson<Record>(once);
    if (!again || engine::ToJson(*again) != once) std::abort();
}
}  // namespace

void FuzzStore(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<game::RandomEventSaveFile>(text);
    RoundTrip<game::AbilityJsonFile>(text);
    RoundTrip<game::ChoiceData>(text);

    std::string folder = Scratch("store");
    engine::SetDataFolder(folder);
    std::ofstream(folder + "/" + engine::PreferenceStore::kFileName, std::ios::binary) << text;
    engine::PreferenceStore::Open(folder);
    std::string written = engine::PreferenceStore::Serialize();
    std::ofstream(folder + "/" + engine::PreferenceStore::kFileName, std::ios::binary | std::ios::trunc) << written;
    engine::PreferenceStore::Open(folder);
    if (engine::PreferenceStore::Serialize() != written) std::abort();

    // The same bytes as a journal left by a kill: replayed only inside the data folder.
    std::ofstream(folder + "/" + engine::SaveSet::kJournal, std::ios::binary) << text;
    engine::SaveSet::Recover(folder);
    engine::SaveSet::Reset();
}

}  // namespace fuzz
