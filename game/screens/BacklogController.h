#pragma once
// The backlog panel of the game screen: the day's lines so far, newest at the bottom,
// scrolled by dragging the list, the wheel or the up key; a voiced line has a replay
// button. Opened by its side-strip button, the wheel turned up or the up key; closed
// by back, a tap outside the list or its close button.
//
// While open it holds the scenario engine through b_optionMode, and it refuses to open
// while anything else holds the engine.
//
// Layout: backlogPanel is inactive while closed; rows is a stack inside the masked
// viewport; rowTemplate has the name label (child 0), the sentence label (child 1) and
// the replay button (child 2).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "game/screens/Backlog.h"

namespace engine {
class Scene;
class SceneObject;
}

namespace game {

class DialogueManager;

class BacklogController : public engine::Behaviour {
public:
    static constexpr float kFadeTime = 0.15f;
    static constexpr float kWheelStep = 120;  // canvas pixels per wheel notch or key press
    static constexpr float kRowPadding = 24;  // above and below the sentence of a row

    DialogueManager* dialogueManager = nullptr;
    engine::SceneObject* backlogPanel = nullptr;
    engine::SceneObject* viewport = nullptr;
    engine::SceneObject* rows = nullptr;
    std::string rowTemplate;
    std::string phoneRowSprite;  // a phone message's row picture, so messages read apart

    // The backlog of a scene (the active scene by default); null when it has none.
    static BacklogController* Find(engine::Scene* scene = nullptr);
    // Notes a shown line or message in the active scene's backlog, if there is one.
    static void Record(BacklogEntry entry);
    // A line that continues the one before it on screen.
    static void RecordContinued(const std::string& more, const BacklogVoice& voice);

    void OnCreate() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "BacklogController"; }

    // Bound to the side-strip button, the close button and the dark surround.
    void OpenBacklog();
    void CloseBacklog();
    // Plays entry `index`'s clip on its heroine's voice channel.
    void ReplayVoice(int index);

    bool IsOpen() const { return open_; }
    const Backlog& History() const { return history_; }
    // 0 at the oldest entry, MaxScroll() at the newest.
    float Scroll() const { return scroll_; }
    float MaxScroll() const;
    void ScrollTo(float offset);

private:
    void BuildRows();
    void ClearRows();
    engine::Routine C_Close();
    engine::Routine C_FadeIn();

    Backlog history_;
    bool open_ = false;
    bool closing_ = false;
    bool dragging_ = false;
    float dragY_ = 0;
    float scroll_ = 0;
};

}  // namespace game
