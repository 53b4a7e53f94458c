/*
 * Builds the path of the random-event record under the data folder and writes the record there as
 * JSON, creating the folder first so the write has somewhere to land.
 */
#include "game/calendar/RandomEventSaveFile.h"

#include "engine/store/AtomicFile.h"
#include "engine/store/DataPaths.h"
#include "engine/store/JsonRecord.h"

namespace game {

std::string RandomEventSaveFile::FolderPath() { return engine::DataFolder() + "/Resources/NextDayData"; }
std::string RandomEventSaveFile::FilePath() { return FolderPath() + "/RandomEventSaveFile.json"; }

bool RandomEventSaveFile::Write(RandomEventSaveFile& record) {
    engine::EnsureFolder(FolderPath());
    return engine::WriteFileAtomic(FilePath(), engine::ToJson(record));
}

}  // namespace game
