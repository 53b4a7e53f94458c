#pragma once
// The phone message view: a phone slides up over the darkened background, the text box
// and the characters disappear, and a conversation builds up message by message — the
// player's in one box style, everyone else's with name and profile picture in another.
// A heroine's profile picture follows her love index in five steps.
//
// Scene references: dialogueBox, characters and extras (hidden while the phone is open),
// dialogueCellphone (moved to open and close), dialogueCellphoneScreen (the message
// list, also found by its scene name "DialogueCellphoneScreen"), cellphoneCharName.
// Templates: playerMessageBox (child 0 the bubble, whose child 0 is the text) and
// otherMessageBox (children: name, profile picture, bubble with the text as its child 0).
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class DialogueCellphoneController : public engine::Behaviour {
public:
    static DialogueCellphoneController& GetInstace();  // spelling kept on purpose (docs/architecture.md)

    // The profile step of a love index: 4 above 80, 3 above 60, 2 above 40, 1 above 20, else 0.
    static int LoveStep(int love);

    // _open true: darken the background and slide the phone up with _charName in its
    // header; false: slide it down, restore the stage and remove the messages.
    engine::Routine C_OpenMessage(bool _open, std::string _charName);
    // One message from _charName; '_' in _sentence starts a new line, shown line by line.
    engine::Routine C_GenerateMessageBox(std::string _charName, std::string _sentence);

    engine::SceneObject* dialogueBox = nullptr;
    engine::SceneObject* dialogueCellphoneScreen = nullptr;
    engine::SceneObject* characters = nullptr;
    engine::SceneObject* extras = nullptr;
    engine::SceneObject* dialogueCellphone = nullptr;
    std::string playerMessageBox;
    std::string otherMessageBox;
    std::vector<engine::Sprite> jiyooProfile;
    std::vector<engine::Sprite> hannahProfile;
    std::vector<engine::Sprite> ruliProfile;
    engine::Sprite unknownProfile;
    engine::TextLabel* cellphoneCharName = nullptr;

    bool OpenCellphone() const { return b_openCellphone; }
    // Puts the phone away at once, with the stage shown and the list emptied: a fast skip
    // does not replay the closing of a conversation that it jumps out of.
    void CloseAtOnce();

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "DialogueCellphoneController"; }

private:
    struct Sender {
        bool player = false;
        std::string label;
        engine::Sprite profile;
    };
    Sender SenderOf(const std::string& name) const;
    engine::SceneObject* MakeBox(const Sender& sender);

    bool b_openCellphone = false;
};

}  // namespace game
