#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Fonts.h"

namespace engine {

size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}

namespace {

// One letter of the text and the run it came from.
struct Cell {
    size_t start, len;
    int run;
};

class Breaker {
public:
    Breaker(const std::vector<TextRun>& runs, float maxWidth, int size, bool bold)
        : runs_(runs), maxWidth_(maxWidth), size_(size), bold_(bold) {}

    std::vector<LaidOutLine> Run() {
        // The runs become one plain string; each letter remembers its run.
        for (size_t r = 0; r < runs_.size(); ++r) {
            const std::string& t = runs_[r].text;
            for (size_t i = 0; i < t.size();) {
                size_t len = std::min(Utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
                cells_.push_back({plain_.size() + i, len, static_cast<int>(r)});
                i += len;
            }
            plain_ += t;
        }
        size_t start = 0;
        for (size_t i = 0; i <= cells_.size(); ++i) {
            if (i == cells_.size() || IsChar(i, '\n')) {
                Paragraph(start, i);
                start = i + 1;
            }
        }
        return std::move(lines_);
    }

private:
    bool IsChar(size_t i, char c) const { return cells_[i].len == 1 && plain_[cells_[i].start] == c; }
    bool IsSpace(size_t i) const { return IsChar(i, ' ') || IsChar(i, '\t') || IsChar(i, '\r'); }

    std::string Text(size_t a, size_t b) const {
        if (a >= b) return {};
        return plain_.substr(cells_[a].start, cells_[b - 1].start + cells_[b - 1].len - cells_[a].start);
    }
    float Width(size_t a, size_t b) const { return Fonts::LineWidth(Text(a, b), size_, bold_); }
    bool Fits(size_t a, size_t b) const { return maxWidth_ <= 0 || Width(a, b) <= maxWidth_ + 0.5f; }

    void Emit(size_t a, size_t b) {
        while (b > a && IsSpace(b - 1)) --b;  // trailing spaces take no room
        LaidOutLine line;
        line.text = Text(a, b);
        line.width = line.text.empty() ? 0 : Fonts::LineWidth(line.text, size_, bold_);
        for (size_t i = a; i < b; ++i) {
            const Cell& c = cells_[i];
            const Color& color = runs_[static_cast<size_t>(c.run)].color;
            if (line.runs.empty() || !(line.runs.back().color == color)) line.runs.push_back({"", color});
            line.runs.back().text.append(plain_, c.start, c.len);
        }
        lines_.push_back(std::move(line));
    }

    void Paragraph(size_t a, size_t b) {
        size_t lineStart = a;  // leading spaces of a paragraph are kept
        size_t lineEnd = a;
        bool hasWord = false;
        size_t i = a;
        while (i < b) {
            size_t wordStart = i;
            while (wordStart < b && IsSpace(wordStart)) ++wordStart;
            if (wordStart == b) break;
            size_t wordEnd = wordStart;
            while (wordEnd < b && !IsSpace(wordEnd)) ++wordEnd;
            if (!Fits(lineStart, wordEnd)) {
                if (hasWord) {
                    Emit(lineStart, lineEnd);
                    lineStart = wordStart;  // the space at the break is dropped
                }
                // A word wider than the whole line is split between its letters.
                while (!Fits(lineStart, wordEnd)) {
                    size_t end = lineStart + 1;
                    while (end < wordEnd && Fits(lineStart, end + 1)) ++end;
                    Emit(lineStart, end);
                    lineStart = end;
                }
            }
            lineEnd = wordEnd;
            hasWord = true;
            i = wordEnd;
        }
        Emit(lineStart, hasWord ? lineEnd : b);
    }

    const std::vector<TextRun>& runs_;
    float maxWidth_;
    int size_;
    bool bold_;
    std::string plain_;
    std::vector<Cell> cells_;
    std::vector<LaidOutLine> lines_;
};

}  // namespace

TextBlock LayOutText(const std::vector<TextRun>& runs, float maxWidth, int fontSize, bool bold, float lineSpacing,
                     TextAlign align) {
    TextBlock block;
    if (fontSize <= 0) return block;
    block.lines = Breaker(runs, maxWidth, fontSize, bold).Run();
    block.lineAdvance = static_cast<float>(fontSize) * (lineSpacing > 0 ? lineSpacing : 1.0f);
    for (auto& line : block.lines) block.width = std::max(block.width, line.width);
    // Without a width the lines align on the box's left edge, which is then its centre.
    float box = maxWidth > 0 ? maxWidth : 0;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        auto& line = block.lines[i];
        line.y = static_cast<float>(i) * block.lineAdvance;
        if (align == TextAlign::Center) line.x = (box - line.width) / 2;
        if (align == TextAlign::Right) line.x = box - line.width;
    }
    block.height = static_cast<float>(block.lines.size()) * block.lineAdvance;
    return block;
}

TextBlock LayOutLabel(const TextLabel& label, float width) {
    return LayOutText(label.Runs(), width, label.fontSize, label.bold, label.lineSpacing, label.align);
}

}  // namespace engine
