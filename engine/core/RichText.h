#pragma once
// Colour tags in label text: <color=red>, <color=green>, <color=#RRGGBB[AA]> … </color>.
// Unknown or broken tags stay as literal text. Also the UTF-8 stepping that every text
// routine shares, so all of them agree on what one character is.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vec.h"

namespace engine {

struct TextRun;

// A colour by name (red, green, …) or as #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColorName(const std::string& value);

// Length of the well-formed tag ("<color=…>" with a colour ParseColorName knows, or
// "</color>") that starts at `at`, or 0.
size_t ColorTagLength(const std::string& text, size_t at);

std::vector<TextRun> ParseRichText(const std::string& text, Color base);

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t Utf8Length(unsigned char lead);
// The character of the sequence at `at` of `length` bytes; U+FFFD for a broken one.
char32_t DecodeUtf8(const std::string& text, size_t at, size_t length);
// Characters in the text, stepping as Utf8Length does.
size_t CountCharacters(const std::string& text);

}  // namespace engine
