/*
 * Gives the commands one shared test, and one wording, for a missing content folder.
 */
#include <filesystem>

#include "app/Commands.h"

namespace app {

std::optional<std::string> MissingContentFolder(const std::string& folder) {
    std::error_code ec;
    // The error_code overload does not throw; a failed lookup counts as no folder.
    if (std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return "no content folder " + folder;
}

}  // namespace app
