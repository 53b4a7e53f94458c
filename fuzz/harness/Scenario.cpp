// Scenario lines and their commands, as the content check and the dialogue read them.
#include <filesystem>
#include <fstream>

#include "engine/core/Widgets.h"
#include "engine/core/RichText.h"
#include "fuzz/Harnesses.h"
#include "game/common/StatUnits.h"
#include "game/common/TextTable.h"
#include "game/content/ContentCheck.h"
#include "game/scenario/ScriptCommand.h"

namespace fuzz {

// First runs the line parsers directly, then hands the same bytes to the content check as a
// scenario file.
void FuzzScenario(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (auto& line : game::SplitLines(text)) {
        auto fields = game::SplitFields(line);
        // A line may have any number of fields, so each index is checked before it is read.
        if (fields.size() > 1) engine::ParseRichText(fields[1], {1, 1, 1, 1});
        if (fields.size() > 2) {
            auto command = game::ParseScriptCommand(game::Trim(fields[2]));
            // Both readers get each argument whatever the command is, since neither may depend on
            // the command's name.
            for (auto& arg : command.args) {
                game::CommandInt(arg);
                game::SplitStatUnits(arg);
            }
        }
    }
    std::string content = Scratch("scenario");
    std::filesystem::create_directories(content + "/4_Scenario");
    // The temporary stream closes at the end of this statement, so CheckContent reads a complete
    // file.
    std::ofstream(content + "/4_Scenario/StartScene.txt", std::ios::binary) << text;
    game::CheckContent(content, {});
}

}  // namespace fuzz
