// The calendar and event tables through the content check; a form feed starts the next table.
#include <filesystem>
#include <fstream>

#include "fuzz/Harnesses.h"
#include "game/common/TextTable.h"
#include "game/content/ContentCheck.h"

namespace fuzz {

void FuzzTables(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // The input "a\fb" puts a in DateData and b in DayEventData, and leaves the other tables
    // without a file.
    auto tables = game::SplitFields(text, '\f');
    std::string content = Scratch("tables");
    std::filesystem::create_directories(content + "/NextDayData");
    const char* names[] = {"DateData", "DayEventData", "jyData", "hnData", "rlData", "RandomEventData", "RepeatEventData"};
    // Stops at the shorter of the two lists, so pieces after the seventh are ignored.
    for (size_t i = 0; i < tables.size() && i < std::size(names); ++i) {
        std::ofstream(content + "/NextDayData/" + names[i] + ".txt", std::ios::binary) << tables[i];
        // Numbers are parsed in each field, not just in the columns that should hold them.
        for (auto& line : game::SplitLines(tables[i]))
            for (auto& field : game::SplitFields(line)) game::ParseInt(field);
    }
    game::CheckContent(content, {});
}

}  // namespace fuzz
