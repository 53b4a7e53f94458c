#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"

namespace game {

// Shows the current day's date and weekday labels.
class DateController : public engine::Behaviour {
public:
    engine::TextLabel* dateText = nullptr;
    engine::TextLabel* yoilText = nullptr;

    static DateController& GetInstance();
    void UpdateDate();
    // The placeholders shown by the "date question marks" command.
    void ShowQuestionMarks();

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "DateController"; }
};

}  // namespace game
