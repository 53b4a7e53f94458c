/*
 * Shows one album page at a time: a turn moves index, hides all the pages and then shows the one
 * at index, passing over null pages.
 */
#include "game/screens/AlbumController.h"

#include "engine/layout/FieldVisitor.h"

namespace game {

void AlbumController::Fields(engine::FieldVisitor& v) {
    v.Ref("albumPanel", albumPanel);
    v.Field("index", index);
    // A shorter list from the layout is padded with null, so index 2 stays in range.
    if (albumPanel.size() < 3) albumPanel.resize(3, nullptr);
}

void AlbumController::OnClickNextButton() {
    if (index == 2) return;
    index += 1;
    CloseAllPanel();
    ShowPage();
}

void AlbumController::OnClickPrevButton() {
    if (index == 0) return;
    index -= 1;
    CloseAllPanel();
    ShowPage();
}

void AlbumController::CloseAllPanel() {
    for (engine::SceneObject* page : albumPanel)
        if (page) page->SetActive(false);
}

void AlbumController::ShowPage() {
    if (index >= 0 && index < static_cast<int>(albumPanel.size()) && albumPanel[index]) albumPanel[index]->SetActive(true);
}

}  // namespace game
