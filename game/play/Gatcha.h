#pragma once
// One reel box of the ability draw: clicks once each time it comes down from its waiting
// place above the window to the centre.
#include "engine/core/Behaviour.h"

namespace engine {
class AudioChannel;
}

namespace game {

class Gatcha : public engine::Behaviour {
public:
    bool touch = true;  // false while the box waits above the window
    engine::AudioChannel* au = nullptr;

    void OnCreate() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "Gatcha"; }
};

}  // namespace game
