#pragma once
// Plain-text tables: lines split at LF, fields at commas, no quoting. A carriage
// return left at a line's end stays part of its last field; callers trim where they compare.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::vector<std::string> SplitLines(std::string_view text);
std::vector<std::string> SplitFields(std::string_view line, char separator = ',');
// Surrounding white space (spaces, tabs, CR, LF) removed.
std::string Trim(std::string_view text);
// A decimal integer with optional surrounding white space and sign; none on anything else
// or on overflow.
std::optional<int> ParseInt(std::string_view text);
// Field `index` of a line, or empty when the line is shorter.
std::string FieldOf(std::string_view line, size_t index);

}  // namespace game
