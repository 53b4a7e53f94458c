/*
 * Gives stage tests a loaded Stage scene and a way to run its coroutines frame by frame.
 * Construction registers the game's behaviours, loads the scene and then looks up the managers.
 * Start hands a routine to the DialogueManager's object, RunToEnd steps the app until it finishes,
 * and the static helpers read back what is shown.
 */
#pragma once
// The stage fixture: a background, two wipe boxes, the containers and the heroine
// templates, with 한나's winter list one sprite short.
#include <gtest/gtest.h>

#include "engine/core/Widgets.h"
#include "game/GameRegistry.h"
#include "game/scenario/DialogueManager.h"
#include "game/stage/CharacterOutputData.h"
#include "game/stage/SpriteManager.h"
#include "tests/support/TestApp.h"

namespace test {

struct StageFixture {
    TestApp t{std::string(BOMNAL_TEST_FIXTURES) + "/stage"};
    game::SpriteManager* sm = nullptr;
    game::DialogueManager* dm = nullptr;
    engine::Image* bg = nullptr;

    StageFixture() {
        game::RegisterGameBehaviours();
        EXPECT_TRUE(t.Load("Stage"));
        sm = &game::SpriteManager::GetInstance();
        dm = game::DialogueManager::Find(&t.scene());
        bg = sm->backgroundImage;
    }
    engine::SceneObject& owner() { return dm->Object(); }
    engine::RoutineHandle Start(engine::Routine r) { return owner().StartRoutine(std::move(r)); }
    // The limit keeps a routine that never finishes from hanging the test; the count returned is
    // then the limit itself.
    int RunToEnd(const engine::RoutineHandle& h, int limit = 2000) {
        int frames = 0;
        while (!h.Finished() && frames < limit) {
            t.Step();
            ++frames;
        }
        return frames;
    }
    engine::SceneObject* Find(const std::string& name) { return t.scene().Find(name); }
    // A missing object gives -1, which equals no alpha between 0 and 1.
    static float Alpha(engine::SceneObject* o) { return o ? o->GetComponent<engine::Group>()->alpha : -1; }
    static std::string Sprite(engine::SceneObject* o) { return o ? engine::NameOf(o->GetComponent<engine::Image>()->sprite) : ""; }
    static std::string Face(engine::SceneObject* o) { return o ? Sprite(o->Child(0)) : ""; }
};

}  // namespace test
