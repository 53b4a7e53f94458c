#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"

namespace game {

// Tells the player, once for each run of failed writes, that progress could not be
// saved: a box fades in, stays a while and fades out. The game goes on; the store tries
// again at the next save.
class SaveNotice : public engine::Behaviour {
public:
    static constexpr const char* kMessage = "진행 상황을 저장하지 못했습니다.";

    engine::SceneObject* noticeBox = nullptr;
    engine::TextLabel* noticeText = nullptr;

    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "SaveNotice"; }

private:
    engine::Routine C_Show();
    bool showing_ = false;
};

}  // namespace game
