#pragma once
// The 2D widgets: components that the renderer draws and the UI dispatcher drives.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/base/Vec.h"

namespace engine {

class Image : public Component {
public:
    Sprite sprite;
    Color color;
    bool enabled = true;
    // Drawn at the sprite's own aspect inside the layout size instead of stretched.
    bool preserveAspect = false;
    // Takes pointer events (and so blocks what lies beneath).
    bool raycastTarget = true;
    // Drawn as a plain box of its colour while it has no sprite. Any other image without
    // a sprite draws nothing, so a sprite that failed to load never hides the stage.
    bool box = false;
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextRun {
    std::string text;
    Color color;
};

class TextLabel : public Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Runs of plain text with their colours; colour tags removed.
    const std::vector<TextRun>& Runs() const;
    std::string PlainText() const;
    // The natural one-line width of the text in canvas units.
    float PreferredWidth() const;

    // Typing: the text this label is growing into. While Text() is a prefix of it, the
    // label is laid out as the whole target and shows only the characters Text() has
    // reached, so nothing already shown moves as the text grows. Reaching the target,
    // any other SetText, or an empty target ends it.
    void SetTypingTarget(std::string target);
    const std::string& TypingTarget() const { return target_; }
    // What the label is laid out as: the typing target while typing, else the text.
    const std::string& LayoutSource() const { return typing_ ? target_ : text_; }
    const std::vector<TextRun>& LayoutRuns() const;
    // Characters of the plain text (tags removed) shown now.
    size_t ShownCharacters() const;

    int fontSize = 40;
    bool bold = false;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float lineSpacing = 1.25f;
    bool enabled = true;

    using MeasureFn = std::function<float(const std::string& text, int fontSize, bool bold)>;
    static void SetMeasurer(MeasureFn fn);

private:
    void FollowTarget();

    std::string text_;
    std::string target_;
    bool typing_ = false;
    mutable std::vector<TextRun> runs_;
    mutable Color runsBase_{-1, -1, -1, -1};
    mutable size_t shown_ = 0;
    mutable std::vector<TextRun> targetRuns_;
    mutable Color targetBase_{-1, -1, -1, -1};
};

class Button : public Component {
public:
    bool interactable = true;
    Sprite pressedSprite;
    Color disabledColor{1, 1, 1, 1};  // multiplies the image while not interactable
    bool pressed = false;             // held down by the pointer right now
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() {
        listeners_.clear();
        handlers.clear();
    }
    // "Class.Method" of each handler a layout bound, in order: for dumps and scripts.
    std::vector<std::string> handlers;
    void Click();

private:
    std::vector<std::function<void()>> listeners_;
};

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float Value() const { return value_; }
    // Fires the value-changed listeners when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    bool interactable = true;

private:
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

class Group : public Component {
public:
    float alpha = 1;
    bool interactable = true;
};

// The group alpha of an object that has a group; nothing for none or no group.
void SetGroupAlpha(SceneObject* object, float alpha);

struct AnimatorState {
    std::string name;
    float length = 0;              // seconds
    std::vector<Sprite> frames;    // shown on the object's image, evenly over the length; an empty frame hides it
    bool loop = false;
    std::string next;              // state entered when a non-looping state ends
};

struct AnimatorTransition {
    std::string from;  // "*" for any state
    std::string to;
    std::string boolParam;
    bool boolValue = true;
    std::string trigger;
};

class Animator : public Component, public Ticking {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void Play(const std::string& state);

    const std::string& CurrentState() const { return current_; }
    float CurrentStateLength() const;
    float CurrentStateTime() const { return stateTime_; }

    void Tick(float dt) override;

private:
    const AnimatorState* Find(const std::string& name) const;
    void ApplyFrame();
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    std::string current_;
    float stateTime_ = 0;
};

// Clips its object's children to the object's rectangle.
class Mask : public Component {};

// Stacks its children from the top down, for message and ability lists.
class VerticalStack : public Component, public Ticking {
public:
    float spacing = 0;
    float padding = 0;
    void Arrange();
    float ContentHeight() const { return contentHeight_; }
    void Tick(float) override { Arrange(); }

private:
    float contentHeight_ = 0;
};

}  // namespace engine
