/*
 * Polls the store for an unsaved-progress notice every frame and plays the box's fade in, hold and
 * fade out as one routine. OnFrame and C_Show share showing_, which keeps a second run from
 * starting while the first still moves the same alpha.
 */
#include "game/state/SaveNotice.h"

#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "engine/store/WriteHealth.h"

namespace game {

void SaveNotice::Fields(engine::FieldVisitor& v) {
    v.Ref("noticeBox", noticeBox);
    v.Ref("noticeText", noticeText);
}

void SaveNotice::OnFrame() {
    // Taken even while one shows, so a failure during it does not bring a second.
    if (engine::TakeUnsavedNotice() && !showing_ && noticeBox) StartRoutine(C_Show());
}

engine::Routine SaveNotice::C_Show() {
    // Set before the first wait, so the next OnFrame already sees it.
    showing_ = true;
    auto* group = noticeBox->GetComponent<engine::Group>();
    if (noticeText) noticeText->SetText(kMessage);
    noticeBox->SetActive(true);
    // Linear in f: for fade(1, 0), f = 0.25 gives alpha 0.75.
    auto fade = [group](float from, float to) {
        return engine::C_TimedLoop(0.3f, [group, from, to](float f) {
            if (group) group->alpha = from + (to - from) * f;
        });
    };
    co_await fade(0, 1);
    co_await engine::Seconds{3};
    co_await fade(1, 0);
    noticeBox->SetActive(false);
    showing_ = false;
}

}  // namespace game
