/*
 * Turns JSON numbers into int or float without an out-of-range cast, and text into JSON without
 * throwing.
 */
#include "engine/store/JsonRecord.h"

#include <cmath>
#include <limits>

namespace engine {

int JsonInt(const nlohmann::json& j, bool* clamped) {
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    bool out = false;
    int result = 0;
    // Tested first because is_number_integer is also true for unsigned values, and a huge one read
    // as int64_t would turn negative. 3000000000 gives 2147483647 with out set.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        out = v > static_cast<uint64_t>(hi);
        result = out ? hi : static_cast<int>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        out = v < lo || v > hi;
        result = v < lo ? lo : v > hi ? hi : static_cast<int>(v);
    } else if (j.is_number_float()) {
        // The limits lie one beyond int's range because the cast cuts toward zero: 2147483647.5
        // still fits, as 2147483647.
        double v = j.get<double>();
        if (std::isnan(v)) out = true;
        else if (v <= static_cast<double>(lo) - 1) out = true, result = lo;
        else if (v >= static_cast<double>(hi) + 1) out = true, result = hi;
        else result = static_cast<int>(v);
    }
    if (clamped) *clamped = out;
    return result;
}

float JsonFloat(const nlohmann::json& j, bool* clamped) {
    constexpr double hi = std::numeric_limits<float>::max();
    double v = j.is_number() ? j.get<double>() : 0.0;
    bool out = std::isnan(v) || v > hi || v < -hi;
    if (clamped) *clamped = out;
    if (std::isnan(v)) return 0;
    return static_cast<float>(v > hi ? hi : v < -hi ? -hi : v);
}

std::optional<nlohmann::json> ParseJson(const std::string& text) {
    // The last two arguments turn exceptions off and accept comments; bad text yields a discarded
    // value.
    auto parsed = nlohmann::json::parse(text, nullptr, false, true);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace engine
