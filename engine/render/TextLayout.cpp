#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"

namespace engine {

namespace {

// One character of the text and the run it came from.
struct Cell {
    size_t start, len;
    uint32_t run;
    char32_t code;
    float kern;  // the kerning after the previous character, inside the advance sum
    float pos;   // sum of the advances of the paragraph before this cell
};

class Breaker {
public:
    Breaker(const std::vector<TextRun>& runs, float maxWidth, int size, bool bold, size_t maxLines)
        : runs_(runs), maxWidth_(maxWidth), size_(size), bold_(bold), maxLines_(maxLines) {}

    std::vector<LaidOutLine> Run() {
        // The runs become one plain string; each letter remembers its run and its
        // advance, measured once: every width below is a difference of two sums.
        float pos = 0, paragraph = 0;
        size_t breaks = 0;
        char32_t previous = 0;
        for (size_t r = 0; r < runs_.size() && !truncated_; ++r) {
            const std::string& t = runs_[r].text;
            for (size_t i = 0; i < t.size() && !truncated_;) {
                size_t len = std::min(Utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
                char32_t code = DecodeUtf8(t, i, len);
                if (code == '\n') {
                    cells_.push_back({plain_.size() + i, len, static_cast<uint32_t>(r), code, 0, pos});
                    previous = 0;
                    ++breaks;
                    paragraph = pos;
                } else {
                    float advance = Fonts::Advance(code, previous, size_, bold_);
                    float plain = previous ? Fonts::Advance(code, 0, size_, bold_) : advance;
                    cells_.push_back({plain_.size() + i, len, static_cast<uint32_t>(r), code, advance - plain, pos});
                    pos += advance;
                    previous = code;
                }
                i += len;
                // Text well past the last line that can show changes none of the lines
                // that do: a huge text costs no more than a box full.
                if (maxLines_ > 0 && maxWidth_ > 0 &&
                    breaks + static_cast<size_t>((pos - paragraph) / maxWidth_) > maxLines_ + 1)
                    truncated_ = true;
            }
            plain_ += runs_[r].text;
        }
        end_ = pos;
        size_t start = 0;
        for (size_t i = 0; i <= cells_.size() && !stop_; ++i) {
            if (i == cells_.size() || cells_[i].code == '\n') {
                Paragraph(start, i);
                start = i + 1;
            }
        }
        return std::move(lines_);
    }

    bool Cut() const { return stop_ || truncated_; }

private:
    bool IsSpace(size_t i) const { return cells_[i].code == ' ' || cells_[i].code == '\t' || cells_[i].code == '\r'; }
    float Pos(size_t i) const { return i < cells_.size() ? cells_[i].pos : end_; }

    // Width of cells [a, b) drawn as one line: no kerning before its first letter.
    float Width(size_t a, size_t b) const { return a >= b ? 0 : Pos(b) - Pos(a) - cells_[a].kern; }
    float PenX(size_t a, size_t i) const { return i == a ? 0 : cells_[i].pos + cells_[i].kern - cells_[a].pos - cells_[a].kern; }
    bool Fits(size_t a, size_t b) const { return maxWidth_ <= 0 || Width(a, b) <= maxWidth_ + 0.5f; }

    void Emit(size_t a, size_t b) {
        if (stop_) return;
        if (maxLines_ > 0 && lines_.size() >= maxLines_) {
            stop_ = true;
            return;
        }
        while (b > a && IsSpace(b - 1)) --b;  // trailing spaces take no room
        LaidOutLine line;
        line.width = Width(a, b);
        if (b > a) line.text = plain_.substr(cells_[a].start, cells_[b - 1].start + cells_[b - 1].len - cells_[a].start);
        line.glyphs.reserve(b - a);
        for (size_t i = a; i < b; ++i) {
            const Cell& c = cells_[i];
            const Color& color = runs_[c.run].color;
            if (line.runs.empty() || !(line.runs.back().color == color)) line.runs.push_back({"", color});
            line.runs.back().text.append(plain_, c.start, c.len);
            // A kerning pulls its own letter towards the previous one.
            float x = PenX(a, i);
            float next = i + 1 < b ? PenX(a, i + 1) : line.width;
            line.glyphs.push_back({c.code, static_cast<uint32_t>(i), x, next - x, color});
        }
        lines_.push_back(std::move(line));
    }

    void Paragraph(size_t a, size_t b) {
        size_t lineStart = a;  // leading spaces of a paragraph are kept
        size_t lineEnd = a;
        bool hasWord = false;
        size_t i = a;
        while (i < b && !stop_) {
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
                while (!stop_ && !Fits(lineStart, wordEnd)) {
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
    size_t maxLines_;
    std::string plain_;
    std::vector<Cell> cells_;
    float end_ = 0;
    bool stop_ = false;
    bool truncated_ = false;
    std::vector<LaidOutLine> lines_;
};

}  // namespace

TextBlock LayOutText(const std::vector<TextRun>& runs, float maxWidth, int fontSize, bool bold, float lineSpacing,
                     TextAlign align, float maxHeight) {
    TextBlock block;
    if (fontSize <= 0) return block;
    block.fontSize = fontSize;
    block.lineAdvance = static_cast<float>(fontSize) * (lineSpacing > 0 ? lineSpacing : 1.0f);
    size_t maxLines = 0;
    if (maxHeight > 0) maxLines = std::max<size_t>(1, static_cast<size_t>(std::floor(maxHeight / block.lineAdvance + 1e-3f)));
    Breaker breaker(runs, maxWidth, fontSize, bold, maxLines);
    block.lines = breaker.Run();
    block.cut = breaker.Cut();
    for (auto& run : runs) block.characters += CountCharacters(run.text);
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

int ShrinkFloor(int fontSize) { return std::max(1, static_cast<int>(std::lround(fontSize * 0.7))); }

TextBlock FitText(const std::vector<TextRun>& runs, float maxWidth, float maxHeight, int fontSize, bool bold,
                  float lineSpacing, TextAlign align) {
    TextBlock block = LayOutText(runs, maxWidth, fontSize, bold, lineSpacing, align, maxHeight);
    if (!block.cut) return block;
    // The largest smaller size that fits; each try stops as soon as its lines overflow.
    int low = ShrinkFloor(fontSize), high = fontSize - 1;
    TextBlock best;
    while (low <= high) {
        int mid = (low + high) / 2;
        TextBlock tried = LayOutText(runs, maxWidth, mid, bold, lineSpacing, align, maxHeight);
        if (tried.cut) {
            high = mid - 1;
        } else {
            best = std::move(tried);
            low = mid + 1;
        }
    }
    if (best.fontSize > 0) return best;
    return LayOutText(runs, maxWidth, ShrinkFloor(fontSize), bold, lineSpacing, align, maxHeight);
}

TextBlock LayOutLabel(const TextLabel& label, float width, float height) {
    return FitText(label.LayoutRuns(), width, height, label.fontSize, label.bold, label.lineSpacing, label.align);
}

}  // namespace engine
