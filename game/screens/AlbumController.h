#pragma once
// The album's three pages, turned with next and previous; the pages do not wrap.
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class AlbumController : public engine::Behaviour {
public:
    std::vector<engine::SceneObject*> albumPanel = std::vector<engine::SceneObject*>(3);
    int index = 0;

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "AlbumController"; }

    void OnClickNextButton();
    void OnClickPrevButton();
    void CloseAllPanel();

private:
    void ShowPage();
};

}  // namespace game
