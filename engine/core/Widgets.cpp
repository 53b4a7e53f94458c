/*
 * Holds the logic behind the 2D widgets: text that is parsed and typed out, listeners for clicks
 * and slider moves, sprite animation and vertical stacking. A label parses its markup when asked
 * and keeps the runs until the text or base colour changes. An animator's tick tries the
 * transitions first, then advances time, and writes the frame to the Image on the same object.
 * Text width comes from one measuring function shared by all labels, with a rough estimate until
 * it is set.
 */
#include "engine/core/Widgets.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/RichText.h"

namespace engine {

namespace {
TextLabel::MeasureFn g_measure;
}

void TextLabel::SetMeasurer(MeasureFn fn) { g_measure = std::move(fn); }

void TextLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // This marker differs from any ordinary colour, so the next Runs() parses again. The target's
    // runs have their own marker and stay cached while the text grows.
    runsBase_ = Color{-1, -1, -1, -1};
    FollowTarget();
}

void TextLabel::SetTypingTarget(std::string target) {
    target_ = std::move(target);
    targetBase_ = Color{-1, -1, -1, -1};
    FollowTarget();
}

void TextLabel::FollowTarget() {
    // Reaching the target ends typing too: the text is then laid out as itself, and a
    // stale target cannot shape a later text that happens to be its prefix.
    typing_ = !target_.empty() && target_.size() > text_.size() && target_.compare(0, text_.size(), text_) == 0;
    if (!typing_) target_.clear();
}

const std::vector<TextRun>& TextLabel::Runs() const {
    if (!(runsBase_ == color)) {
        runs_ = ParseRichText(text_, color);
        runsBase_ = color;
        shown_ = 0;
        for (auto& run : runs_) shown_ += CountCharacters(run.text);
    }
    return runs_;
}

const std::vector<TextRun>& TextLabel::LayoutRuns() const {
    if (!typing_) return Runs();
    if (!(targetBase_ == color)) {
        targetRuns_ = ParseRichText(target_, color);
        targetBase_ = color;
    }
    return targetRuns_;
}

size_t TextLabel::ShownCharacters() const {
    Runs();
    return shown_;
}

std::string TextLabel::PlainText() const {
    std::string plain;
    for (auto& run : Runs()) plain += run.text;
    return plain;
}

float TextLabel::PreferredWidth() const {
    std::string plain = PlainText();
    if (g_measure) return g_measure(plain, fontSize, bold);
    // Half the font size per byte: 5 bytes at size 40 give 0.5 * 40 * 5 = 100 units.
    return 0.5f * static_cast<float>(fontSize) * static_cast<float>(plain.size());
}

void SetGroupAlpha(SceneObject* object, float alpha) {
    if (auto* group = object ? object->GetComponent<Group>() : nullptr) group->alpha = alpha;
}

void Button::Click() {
    auto listeners = listeners_;  // a listener may change the list
    for (auto& l : listeners) l();
}

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (v == value_) return;
    // Stored before the listeners run, so one that sets the same value again returns at the check
    // above instead of recursing.
    value_ = v;
    auto listeners = listeners_;
    for (auto& l : listeners) l(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = std::clamp(v, minValue, maxValue); }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(const std::string& state) {
    current_ = state;
    stateTime_ = 0;
    ApplyFrame();
}

float Animator::CurrentStateLength() const {
    const AnimatorState* s = Find(current_);
    return s ? s->length : 0;
}

void Animator::Tick(float dt) {
    if (current_.empty() && !states.empty()) Play(states.front().name);
    for (auto& t : transitions) {
        if (t.from != "*" && t.from != current_) continue;
        // Without this a bool transition from "*" would restart its own state on every tick; a
        // trigger may still restart it.
        if (t.to == current_ && t.trigger.empty()) continue;
        bool fire = false;
        if (!t.trigger.empty()) {
            // Erasing uses the trigger up, so it fires one transition; a trigger that no
            // transition from the current state wants stays set.
            fire = triggers_.erase(t.trigger) > 0;
        } else if (!t.boolParam.empty()) {
            fire = GetBool(t.boolParam) == t.boolValue;
        }
        if (fire) {
            Play(t.to);
            return;
        }
    }
    stateTime_ += dt;
    if (const AnimatorState* s = Find(current_)) {
        if (s->length > 0 && stateTime_ >= s->length) {
            if (s->loop) {
                // Drops whole loops and keeps the rest: at length 0.5 and time 1.2, two loops go
                // and 0.2 remains.
                stateTime_ -= s->length * static_cast<float>(static_cast<int>(stateTime_ / s->length));
            } else if (!s->next.empty()) {
                Play(s->next);
                return;
            }
        }
    }
    ApplyFrame();
}

void Animator::ApplyFrame() {
    const AnimatorState* s = Find(current_);
    if (!s || s->frames.empty()) return;
    auto* image = Object().GetComponent<Image>();
    if (!image) return;
    size_t n = s->frames.size();
    size_t index = n - 1;
    // Four frames over 1 second at time 0.6 give index 2. The cap holds the last frame once a
    // state without a successor has run out.
    if (s->length > 0) index = std::min(n - 1, static_cast<size_t>(stateTime_ / s->length * static_cast<float>(n)));
    // An empty frame is a blink: the image hides rather than drawing as a plain box.
    image->sprite = s->frames[index];
    image->enabled = image->sprite != nullptr;
}

void VerticalStack::Arrange() {
    SceneObject& self = Object();
    float y = self.size.y / 2 - padding;
    contentHeight_ = padding;
    for (auto& child : self.Children()) {
        if (!child->ActiveSelf()) continue;
        // y is the top edge for this child. In a stack 200 high with padding 10 it starts at 90,
        // so a centred child 40 high sits at 70.
        child->localPosition.y = y - (1 - child->pivot.y) * child->size.y;
        y -= child->size.y + spacing;
        contentHeight_ += child->size.y + spacing;
    }
    if (contentHeight_ > padding) contentHeight_ -= spacing;
    contentHeight_ += padding;
}

}  // namespace engine
