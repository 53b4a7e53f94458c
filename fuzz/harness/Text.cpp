// Rich text and its layout with the bundled fonts: the first bytes choose width, height
// and size, the rest is the text.
#include "engine/core/Widgets.h"
#include "engine/core/RichText.h"
#include "engine/render/TextLayout.h"
#include "fuzz/Harnesses.h"

namespace fuzz {

void FuzzText(const uint8_t* data, size_t size) {
    if (size < 3) return;
    float width = static_cast<float>(data[0]) * 8;
    float height = static_cast<float>(data[1]) * 4;
    int fontSize = 1 + data[2] % 96;
    std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    auto runs = engine::ParseRichText(text, {1, 1, 1, 1});
    engine::CountCharacters(text);
    engine::LayOutText(runs, width, fontSize, (data[2] & 0x80) != 0, 1.25f, engine::TextAlign::Center);
    engine::FitText(runs, width, height, fontSize, false, 1.0f, engine::TextAlign::Left);
}

}  // namespace fuzz
