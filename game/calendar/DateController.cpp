/*
 * Writes the current day's date and weekday into two labels, or placeholders in their place. The
 * day comes from DataManager and its texts from NextDayManager's calendar, so nothing is cached
 * here and UpdateDate must be called again after the day changes.
 */
#include "game/calendar/DateController.h"

#include "engine/core/Manager.h"
#include "engine/layout/FieldVisitor.h"
#include "game/calendar/NextDayManager.h"
#include "game/state/DataManager.h"

namespace game {

DateController& DateController::GetInstance() { return engine::Manager<DateController>::Get(); }

void DateController::OnCreate() { engine::Manager<DateController>::SetInstance(this); }

void DateController::Fields(engine::FieldVisitor& v) {
    v.Ref("dateText", dateText);
    v.Ref("yoilText", yoilText);
}

void DateController::UpdateDate() {
    int day = DataManager::GetInstance().day;
    auto& next = NextDayManager::GetInstance();
    // A day the calendar lacks gives an empty string, which blanks the label.
    if (dateText) dateText->SetText(next.GetDateText(day));
    if (yoilText) yoilText->SetText(next.GetYoilText(day));
}

void DateController::ShowQuestionMarks() {
    if (dateText) dateText->SetText("?월 ??일");
    if (yoilText) yoilText->SetText("?요일");
}

}  // namespace game
