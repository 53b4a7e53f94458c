#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec.h"

namespace engine {

struct TextRun;

// Splits text with <color=red>, <color=green>, <color=#RRGGBB[AA]> … </color> tags into
// coloured runs. Unknown or broken tags stay as literal text.
// A colour by name (red, green, …) or as #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColorName(const std::string& value);

std::vector<TextRun> ParseRichText(const std::string& text, Color base);

}  // namespace engine
