/*
 * Reads the saved scene name once at start and gives the button the matching pair of sprites.
 */
#include "game/screens/StartButton.h"

#include "engine/base/Log.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/store/PreferenceStore.h"

namespace game {

void StartButton::Fields(engine::FieldVisitor& v) {
    v.Ref("startButton", startButton);
    v.Field("spriteState", spriteState);
    v.Field("startSprite", startSprite);
    v.Field("startSprite2", startSprite2);
    v.Field("continueSprite", continueSprite);
    v.Field("continueSprite2", continueSprite2);
    // The field data may leave a shorter list; OnStart writes spriteState[1], so the slots must
    // exist once the fields are read.
    if (spriteState.size() < 3) spriteState.resize(3);
}

void StartButton::OnStart() {
    // A missing entry reads as "StartScene", the same as a saved one, so a single comparison
    // covers both.
    std::string s = engine::PreferenceStore::GetString("NowScene", "StartScene");
    engine::Log(s);
    bool fresh = s == "StartScene";
    auto* image = startButton ? startButton->GetComponent<engine::Image>() : nullptr;
    auto* button = startButton ? startButton->GetComponent<engine::Button>() : nullptr;
    if (!image || !button) {
        engine::Log("StartButton: startButton needs an object with an image and a button");
        return;
    }
    image->sprite = fresh ? startSprite : continueSprite;
    spriteState[1] = fresh ? startSprite2 : continueSprite2;
    // The engine's button draws only its pressed state; the others stay with the set.
    button->pressedSprite = spriteState[1];
}

}  // namespace game
