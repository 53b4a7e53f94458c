#include "game/scenario/DialogueManager.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Guards.h"
#include "engine/store/PreferenceStore.h"
#include "game/calendar/NextDayManager.h"
#include "game/stage/SpriteManager.h"
#include "game/sound/SoundManager.h"
#include "game/common/TextTable.h"
#include "game/scenario/ScriptCommand.h"
#include "game/scenario/TypingSteps.h"
#include "game/screens/AlbumUnlock.h"
#include "game/screens/BacklogController.h"
#include "game/state/DataManager.h"
#include "game/state/SettingController.h"

namespace game {
namespace {
using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

void Append(engine::TextLabel* label, const std::string& text) {
    if (label) label->SetText(label->Text() + text);
}
void Clear(engine::TextLabel* label) {
    if (label) label->SetText("");
}

// A player's tap counts while it stays within this many pixels and left of the side strip.
constexpr float kTapDistance = 50;
constexpr float kSideStripX = 1750;
}  // namespace

DialogueManager* DialogueManager::Find(engine::Scene* scene) {
    if (!scene) scene = engine::ActiveScene();
    if (!scene) return nullptr;
    engine::SceneObject* object = scene->Find("DialogueManager");
    return object ? object->GetComponent<DialogueManager>() : nullptr;
}

void DialogueManager::Fields(engine::FieldVisitor& v) {
    v.Ref("nameText", nameText);
    v.Ref("dialogueText", dialogueText);
    v.Ref("cinematicText", cinematicText);
    v.Ref("nameTagImage", nameTagImage);
    v.Field("nameTagSprite", nameTagSprite);
    v.Ref("dialogueBox", dialogueBox);
    v.Ref("dialogueTail", dialogueTail);
    v.Ref("upperBox", upperBox);
    v.Ref("sideBox", sideBox);
    v.Field("nowScenario", nowScenario);
    v.Field("line", line);
    v.Field("nowIndex", nowIndex);
    v.Field("typingSpeed", typingSpeed);
    v.Field("b_commanding", b_commanding);
    v.Field("b_readyToClick", b_readyToClick);
    v.Field("b_optionMode", b_optionMode);
    v.Field("b_dialogueBoxOff", b_dialogueBoxOff);
    v.Field("b_cinematicMode", b_cinematicMode);
    v.Field("b_connectMode", b_connectMode);
    std::vector<float> p1{mouse_Pos_1.x, mouse_Pos_1.y};
    std::vector<float> p2{mouse_Pos_2.x, mouse_Pos_2.y};
    v.Field("mouse_Pos_1", p1);
    v.Field("mouse_Pos_2", p2);
    if (p1.size() == 2) mouse_Pos_1 = {p1[0], p1[1]};
    if (p2.size() == 2) mouse_Pos_2 = {p2[0], p2[1]};
    v.Ref("settingController", settingController);
    v.Field("b_ClickedSkip", b_ClickedSkip);
    v.Field("b_ClickAvailiable", b_ClickAvailiable);
}

// Until the text-speed handler runs, lines type at the player's stored speed.
void DialogueManager::OnCreate() {
    if (settingController) typingSpeed = engine::PreferenceStore::GetFloat("TextSpeed", 0.01f);
}

bool DialogueManager::TouchMode() const { return !settingController || settingController->b_ClickMode; }

bool DialogueManager::WaitingForPlayer() const {
    return loads_ > 0 && b_readyToClick && !b_commanding && !b_optionMode && pendingTaps_ == 0;
}

void DialogueManager::SetTail(bool on) {
    if (!dialogueTail) return;
    if (auto* animator = dialogueTail->GetComponent<engine::Animator>()) animator->SetBool("TailOn", on);
}

void DialogueManager::GetDialogue(std::string _path) {
    jumpChain_ = {_path};
    Load(_path);
}

void DialogueManager::JumpTo(std::string _path) {
    if (std::find(jumpChain_.begin(), jumpChain_.end(), _path) != jumpChain_.end()) {
        std::string names;
        for (auto& name : jumpChain_) names += name + " → ";
        engine::Log("시나리오 순환을 끊습니다: " + names + _path);
        return;
    }
    jumpChain_.push_back(_path);
    Load(_path);
}

void DialogueManager::Load(const std::string& _path) {
    if (!DataManager::ProgressResetting()) engine::PreferenceStore::SetString("NowScene", _path);
    SpriteManager::GetInstance().ResetDrawingSetting();
    auto text = engine::ResourceLoader::LoadText("4_Scenario/" + _path);
    if (!text) {
        engine::Log(_path + "시나리오를 불러오지 못했습니다.");
        return;
    }
    if (nameTagImage && !nameTagSprite.empty()) nameTagImage->sprite = nameTagSprite[0];
    Clear(nameText);
    Clear(dialogueText);
    Clear(cinematicText);
    b_connectMode = false;
    nowScenario = _path;
    nowIndex = 0;
    line = SplitLines(*text);
    ++loads_;
    if (scenarioLoaded) scenarioLoaded(_path);
    UnlockAlbumPicture(_path);
    StartRoutine(C_Talk());
}

void DialogueManager::LoadDialogue(std::string _path, int _index) {
    auto text = engine::ResourceLoader::LoadText("4_Scenario/" + _path);
    if (!text) {
        engine::Log(_path + "시나리오를 불러오지 못했습니다.");
        return;
    }
    nowScenario = _path;
    nowIndex = _index;
    line = SplitLines(*text);
    ++loads_;
    if (scenarioLoaded) scenarioLoaded(_path);
}

void DialogueManager::Talk() { StartRoutine(C_Talk()); }

void DialogueManager::ReloadScenario() {
    auto text = engine::ResourceLoader::LoadText("4_Scenario/" + nowScenario);
    if (!text) {
        engine::Log(nowScenario + "시나리오를 다시 불러오지 못했습니다.");
        return;
    }
    line = SplitLines(*text);
    const int count = static_cast<int>(line.size());
    if (b_commanding || b_optionMode) {
        nowIndex = std::clamp(nowIndex, 0, count);
        engine::Log(nowScenario + " 시나리오를 다시 읽었습니다 (다음 줄부터)");
        return;
    }
    // Once a line has been shown the index is already past it.
    const int shown = b_readyToClick ? nowIndex - 1 : nowIndex;
    StopAllRoutines();
    Clear(dialogueText);
    Clear(cinematicText);
    int last = count - 1;
    while (last > 0 && Trim(line[last]).empty()) --last;  // a final line break is not a line
    nowIndex = std::clamp(shown, 0, std::max(0, last));
    b_readyToClick = true;
    engine::Log(nowScenario + " 시나리오를 다시 읽었습니다: " + std::to_string(nowIndex + 1) + "번째 줄부터");
    StartRoutine(C_Talk());
}

void DialogueManager::GoOnToNextLine() {
    nowIndex += 1;
    b_readyToClick = true;
    StartRoutine(C_Talk());
}

void DialogueManager::SkipLine(const char* why) {
    engine::Log(nowScenario + " " + std::to_string(nowIndex + 1) + "번째 줄을 건너뜁니다: " + why);
    nowIndex += 1;
    b_readyToClick = true;
}

// A line: its command first, then the speaker and the typed sentence. Lines that go on by
// themselves are played by this same routine, one after another: a new routine per line
// would nest, and a long run of such lines would overflow the stack.
Routine DialogueManager::C_Talk() {
    SetTail(false);
    if (!b_readyToClick) co_return;
    while (true) {
        b_readyToClick = false;
        while (b_commanding) co_await NextFrame{};

        // An index outside the lines (only LoadDialogue can set one) ends the scenario too.
        if (nowIndex < 0 || nowIndex >= static_cast<int>(line.size())) {
            b_optionMode = true;
            engine::Log("대화 끝");
            co_await StartRoutine(SoundManager::GetInstance().C_StopBgm());
            auto& nextDay = NextDayManager::GetInstance();
            // On the engine's own object, so stopping the engine's routines stops the panel too.
            co_await StartRoutine(nextDay.C_OutputNextButton(true));
            co_return;
        }

        std::vector<std::string> fields = SplitFields(line[nowIndex]);
        if (fields.size() < 2) {
            SkipLine("이름과 대사가 없습니다");
            continue;
        }
        const std::string name = fields[0];
        const std::string sentence = fields[1];
        const bool hasCommand = fields.size() >= 3;
        const std::string command = hasCommand ? Trim(fields[2]) : "";
        const bool commandOnly = name.empty() && sentence.empty();
        if (commandOnly && command.empty()) {
            SkipLine("명령어가 없습니다");
            continue;
        }

        // A command-only line lets a voice go on.
        if (!(hasCommand && commandOnly)) SoundManager::GetInstance().StopAllVoice();

        const int loadsBefore = loads_;
        const BacklogVoice spoken = VoiceOfCommand(command);
        // A voice started on a line of its own belongs to the line shown next.
        if (spoken) lineVoice_ = spoken;
        if (!command.empty()) co_await StartRoutine(C_Command(command));
        if (commandOnly) {
            if (AfterCommandLine(command, loadsBefore)) continue;
            co_return;
        }

        jumpChain_.clear();  // a line is shown: jumps from here on start a new chain
        const bool continued = b_connectMode;
        co_await StartRoutine(C_Talker(name));
        co_await StartRoutine(C_Typing(sentence));
        SetTail(true);
        const std::string typed = TypedText(TypingSteps(sentence));
        if (continued) BacklogController::RecordContinued(typed, lineVoice_);
        else BacklogController::Record({name, typed, false, lineVoice_});
        lineVoice_ = {};

        nowIndex += 1;
        b_readyToClick = true;
        if (TouchMode()) co_return;
        if (!hasCommand) {
            StartRoutine(C_AutoAdvance(1.5f, nullptr, true));
            co_return;
        }
        // Auto mode: a heroine's voice line waits for its clip, then pauses less.
        engine::AudioChannel* voice = nullptr;
        const bool voiced = VoiceOf(command, voice);
        StartRoutine(C_AutoAdvance(voiced ? 0.5f : 1.5f, voice, true));
        engine::Log(command);
        co_return;
    }
}

bool DialogueManager::AfterCommandLine(const std::string& command, int loadsBefore) {
    // A choice list that could not be put up, or a draw that jumped nowhere (nothing left
    // to draw, a missing result), left the engine free: the line passes.
    const CommandKeyword id = ParseScriptCommand(command).id;
    const bool letGo = (id == CommandKeyword::Choice || (id == CommandKeyword::Gatcha && loads_ == loadsBefore)) &&
                       !b_commanding;
    const bool handsOver = Contains(command, "시나리오") || Contains(command, "가챠출력") ||
                           Contains(command, "선택지출력") || Contains(command, "메시지");
    if (letGo || !handsOver) {
        nowIndex += 1;
        b_readyToClick = true;
        return true;
    }
    // The jump, the list, the draw or the phone takes the scenario on from here.
    if (Contains(command, "메시지")) {
        jumpChain_.clear();  // the player reads the message
        nowIndex += 1;
        if (!TouchMode()) {
            b_readyToClick = true;
            StartRoutine(C_AutoAdvance(1.5f, nullptr, true));
        }
    }
    // The draw's result scenario is already playing its first line and owns the flag.
    if (id == CommandKeyword::Gatcha) return false;
    b_readyToClick = true;
    if (!Contains(command, "시나리오")) return false;
    // A jump that loaded nothing (or was cut) would replay this line for ever: go on instead.
    if (loads_ == loadsBefore) nowIndex += 1;
    return true;
}

bool DialogueManager::VoiceOf(const std::string& command, engine::AudioChannel*& channel) const {
    struct VoiceKeyword {
        const char* keyword;
        engine::AudioChannel* SettingController::*speaker;
    };
    static constexpr VoiceKeyword kVoices[] = {{"지유대사", &SettingController::jiyooSpeaker},
                                               {"한나대사", &SettingController::hannahSpeaker},
                                               {"루리대사", &SettingController::ruliSpeaker}};
    const std::string keyword = SplitFields(SplitFields(command, '(')[0], ')')[0];
    for (const VoiceKeyword& v : kVoices) {
        if (keyword != v.keyword) continue;
        channel = settingController ? settingController->*v.speaker : nullptr;
        return true;
    }
    return false;
}

Routine DialogueManager::C_Talker(std::string _charName) {
    ShowTalker(_charName);
    co_await NextFrame{};
}

void DialogueManager::ShowTalker(const std::string& _charName) {
    if (nameText) nameText->SetText(_charName);
    size_t tag = 4;
    if (_charName == "최범" || _charName.empty()) tag = 0;
    else if (_charName == "김지유") tag = 1;
    else if (_charName == "강한나") tag = 2;
    else if (_charName == "이루리") tag = 3;
    if (nameTagImage && tag < nameTagSprite.size()) nameTagImage->sprite = nameTagSprite[tag];
}

Routine DialogueManager::C_Typing(std::string _sentence) {
    b_readyToClick = false;
    if (!b_connectMode) {
        Clear(dialogueText);
        Clear(cinematicText);
    }
    engine::TextLabel* target = dialogueText;
    if (b_cinematicMode) {
        Clear(dialogueText);
        target = cinematicText;
    } else {
        Clear(cinematicText);
    }

    const std::vector<TypingStep> steps = TypingSteps(_sentence);
    // Laid out whole from the start, so a growing line never moves what it shows.
    if (target) target->SetTypingTarget(target->Text() + TypedText(steps));

    if (engine::PreferenceStore::GetFloat("TextSliderValue", 0) == 1.0f) {
        // The whole line at once: one piece per frame, each piece up to a line break.
        std::string piece;
        for (const TypingStep& step : steps) {
            piece += step.text;
            if (!step.lineBreak) continue;
            Append(target, piece);
            piece.clear();
            co_await NextFrame{};
        }
        Append(target, piece);
        co_await NextFrame{};
        co_return;
    }

    // Each character is due one interval after the previous one was due, not after the
    // frame it appeared in: the typed rate is the setting at any frame rate.
    double due = engine::Scheduler::Current().Time();
    for (const TypingStep& step : steps) {
        Append(target, step.text);
        for (int k = 0; k < step.waits; ++k) {
            due += typingSpeed;
            co_await engine::Until{due};
        }
    }
}

void DialogueManager::OnFrame() {
    if (!TouchMode()) return;
    if (engine::Input::GetAdvanceDown()) StartRoutine(C_KeyAdvance(!b_optionMode && !b_commanding && b_readyToClick));
    if (engine::Input::GetPointerDown()) {
        // A quick click presses and releases within one frame: when that click was the
        // hide button's, its press is not the tap that shows the box again.
        bool hidingClick = boxHiddenFrame_ == engine::CurrentClock().Frame();
        b_ClickAvailiable = hidingClick || (!b_optionMode && !b_commanding && b_readyToClick);
        mouse_Pos_1 = engine::Input::PointerPosition();
    }
    if (engine::Input::GetPointerUp()) StartRoutine(C_MouseButtonUp());
}

Routine DialogueManager::C_KeyAdvance(bool _available) {
    engine::Counted pending(pendingTaps_);
    co_await Seconds{0.1f};
    if (_available) {
        if (!b_optionMode && !b_commanding && b_readyToClick) StartRoutine(C_Talk());
    } else if (b_dialogueBoxOff) {
        RemoveDialogueBox(false);
    }
}

Routine DialogueManager::C_MouseButtonUp() {
    engine::Counted pending(pendingTaps_);
    co_await Seconds{0.1f};
    if (b_ClickAvailiable) {
        if (b_optionMode || b_commanding || !b_readyToClick) co_return;
        mouse_Pos_2 = engine::Input::PointerPosition();
        float distance = engine::Vec2::Distance(mouse_Pos_1, mouse_Pos_2);
        if (distance <= kTapDistance && b_readyToClick && !b_optionMode && mouse_Pos_1.x < kSideStripX)
            StartRoutine(C_Talk());
    } else if (b_dialogueBoxOff) {
        RemoveDialogueBox(false);
    }
}

Routine DialogueManager::C_AutoMode(float _time) { return C_AutoAdvance(_time, nullptr, false); }

// One automatic advance waits at a time. Two timers would each play a line that starts
// another, and lines would flash by; so a line's own advance voids any other, and a
// request from elsewhere (the mode button, the menu, the phone) is dropped while one waits.
Routine DialogueManager::C_AutoAdvance(float _time, engine::AudioChannel* _voice, bool _lineOwn) {
    if (_lineOwn) ++autoTicket_;
    else if (autoPending_) co_return;
    const int ticket = autoTicket_;
    autoPending_ = true;
    // Stopped or voided, the advance is no longer pending (a voided one leaves it to the new one).
    // Weak: a timer started on another object may be destroyed after the engine.
    struct Pending {
        engine::Weak<DialogueManager> d;
        int ticket;
        ~Pending() {
            DialogueManager* engine = d.Get();
            if (engine && engine->autoTicket_ == ticket) engine->autoPending_ = false;
        }
    } pending{Object().GetWeak<DialogueManager>(), ticket};

    while (_voice && _voice->IsPlaying()) {
        co_await NextFrame{};
        if (ticket != autoTicket_) co_return;
    }
    float elapsed = 0;
    while (true) {
        elapsed += engine::CurrentClock().FrameTime();
        if (elapsed > _time) {
            autoPending_ = false;
            ++autoTicket_;  // this advance is spent
            if (!b_commanding && !b_optionMode && b_readyToClick) StartRoutine(C_Talk());
            co_return;
        }
        co_await NextFrame{};
        if (ticket != autoTicket_) co_return;
    }
}

void DialogueManager::RemoveDialogueBox(bool _remove) {
    if (_remove) boxHiddenFrame_ = engine::CurrentClock().Frame();
    b_optionMode = _remove;
    b_dialogueBoxOff = _remove;
    float alpha = _remove ? 0.0f : 1.0f;
    engine::SetGroupAlpha(dialogueBox, alpha);
    engine::SetGroupAlpha(upperBox, alpha);
    engine::SetGroupAlpha(sideBox, alpha);
}

}  // namespace game
