#include "engine/store/JsonRecord.h"

namespace engine {

std::optional<nlohmann::json> ParseJson(const std::string& text) {
    auto parsed = nlohmann::json::parse(text, nullptr, false, true);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace engine
