/*
 * Draws and changes the stage over time: backgrounds fade or are swapped behind a moving box, and
 * characters are instantiated from templates, faded, walked and destroyed. Characters are found by
 * their scene name, so a redraw renames the old instance before it makes the new one. Draws and
 * deletions run as separate routines and meet through b_deleting, which holds a new draw until a
 * running deletion ends. Objects used across a wait are held by weak handles, because another
 * routine may destroy them meanwhile. The Skip functions put the end result in place without the
 * fades.
 */
#include "game/stage/SpriteManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Manager.h"
#include "engine/core/Teardown.h"
#include "engine/core/Widgets.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/Guards.h"
#include "engine/routine/TimedLoop.h"
#include "game/scenario/DialogueManager.h"
#include "game/stage/CharacterOutputData.h"
#include "game/stage/StageTime.h"

namespace game {
namespace {

using engine::Group;
using engine::Image;
using engine::SceneObject;
using engine::Weak;

// A wipe box starts and ends this far from 0 on its axis, and stands at 0 in the middle of the
// wipe.
constexpr float kOffStage = 4000;
// The fade-out time goes through Duration; the two head starts are awaited as plain seconds. With
// 0.75 unscaled and a head start of 0.25, the old heroine is still fading for about 0.5 seconds
// while the new one appears.
constexpr float kReplaceFadeOut = 0.75f;
constexpr float kNormalHeadStart = 0.25f;
constexpr float kCloseHeadStart = 0.35f;
// Rising 12.5 at 100 per second takes 0.125 seconds, so one full hop of a walk lasts about a
// quarter of a second.
constexpr float kHopHeight = 12.5f;
constexpr float kHopSpeed = 100;

float Duration(float t) { return StageDuration(t); }

// Length of one half of a wipe in seconds: level 2 takes 2 to bring the box in and 2 more to take
// it out. A level outside 1 to 4 counts as 1 second.
float PhaseLength(int speedLevel) {
    switch (speedLevel) {
        case 1: return 3;
        case 2: return 2;
        case 3: return 1;
        case 4: return 0.7f;
        default: return 1;
    }
}

engine::Scene* SceneOf(const SceneObject& o) { return o.GetScene(); }

}  // namespace

SpriteManager& SpriteManager::GetInstance() { return engine::Manager<SpriteManager>::Get(); }

void SpriteManager::OnCreate() { engine::Manager<SpriteManager>::SetInstance(this); }

// The string is the key a visitor sees, separate from the C++ name, and charInfo is split into one
// dotted key per part. A new member that has to be visited needs its own line here.
void SpriteManager::Fields(engine::FieldVisitor& v) {
    v.Ref("SD_Image", SD_Image);
    v.Ref("backgroundImage", backgroundImage);
    v.Ref("transitionBox_hor", transitionBox_hor);
    v.Ref("transitionBox_ver", transitionBox_ver);
    v.Ref("characters", characters);
    v.Ref("extras", extras);
    v.Field("b_deleting", b_deleting);
    v.Field("b_openSD", b_openSD);
    v.Field("backgroundName", backgroundName);
    v.Field("normalCharacter", normalCharacter);
    v.Field("closeCharacter", closeCharacter);
    v.Field("jy_winter", jy_winter);
    v.Field("jy_summer", jy_summer);
    v.Field("jy_normal", jy_normal);
    v.Field("jy_expression_front", jy_expression_front);
    v.Field("jy_expression_side", jy_expression_side);
    v.Field("hn_winter", hn_winter);
    v.Field("hn_summer", hn_summer);
    v.Field("hn_normal", hn_normal);
    v.Field("hn_expression_front", hn_expression_front);
    v.Field("hn_expression_side", hn_expression_side);
    v.Field("rl_winter", rl_winter);
    v.Field("rl_summer", rl_summer);
    v.Field("rl_normal", rl_normal);
    v.Field("rl_expression_front", rl_expression_front);
    v.Field("rl_expression_side", rl_expression_side);
    v.Field("normalExtra", normalExtra);
    v.Field("closeExtra", closeExtra);
    v.Field("extraSprite", extraSprite);
    v.Field("distance", distance);
    v.Field("posX", posX);
    v.Field("drawingTime", drawingTime);
    v.Field("nowBackground", nowBackground);
    v.Field("charInfo.charName", charInfo.charName);
    v.Field("charInfo.pose", charInfo.pose);
    v.Field("charInfo.expression", charInfo.expression);
    v.Field("charInfo.distance", charInfo.distance);
    v.Field("charInfo.posX", charInfo.posX);
}

// Looked up afresh on each call instead of being kept, so no stale pointer survives a scene
// change. The result is null without a scene or dialogue object, and callers have to check it.
DialogueManager* SpriteManager::Dialogue() const {
    engine::Scene* scene = SceneOf(Object());
    SceneObject* o = scene ? scene->Find("DialogueManager") : nullptr;
    return o ? o->GetComponent<DialogueManager>() : nullptr;
}

void SpriteManager::ClearReadyToClick() const {
    if (DialogueManager* d = Dialogue()) d->b_readyToClick = false;
}

// ---- Backgrounds ----

engine::Sprite SpriteManager::GetBackGroundSprite(const std::string& _fileName) {
    // A name such as "school" is loaded as "1_Background/school". A missing picture is logged and
    // the empty sprite returned, so the caller decides: Wipe stops there.
    engine::Sprite s = engine::ResourceLoader::LoadSprite("1_Background/" + _fileName);
    if (!s) engine::Log(_fileName + "스프라이트를 찾을 수 없습니다.");
    return s;
}

void SpriteManager::SetBackgroundAlpha(float alpha) {
    if (backgroundImage) backgroundImage->color = {1, 1, 1, alpha};
}

float SpriteManager::BackgroundAlpha() const { return backgroundImage ? backgroundImage->color.a : 0; }

engine::Routine SpriteManager::C_DrawBackground(std::string _fileName, float _targetTime) {
    // Asking for the background already recorded ends here with no fade. C_RemoveBackground
    // empties the record, so the same picture can be drawn again after a removal.
    if (_fileName == backgroundName) co_return;
    backgroundName = _fileName;
    ClearReadyToClick();
    engine::Sprite sprite = GetBackGroundSprite(_fileName);
    nowBackground = _fileName;
    if (backgroundImage) backgroundImage->sprite = sprite;
    // The sprite was already exchanged above, so the old picture does not fade out: the new one
    // rises from alpha 0.
    BOMNAL_AWAIT(engine::C_TimedLoop(Duration(_targetTime), [this](float f) { SetBackgroundAlpha(engine::Lerp(0, 1, f)); }));
}

// Only the alpha goes to 0 and the sprite stays on the image. The delay is an extra wait after the
// fade, and it does not pass through Duration.
engine::Routine SpriteManager::C_RemoveBackground(float _targetTime, float _delayTime) {
    backgroundName.clear();
    ClearReadyToClick();
    if (!backgroundImage || !backgroundImage->sprite) co_return;
    BOMNAL_AWAIT(engine::C_TimedLoop(Duration(_targetTime), [this](float f) { SetBackgroundAlpha(engine::Lerp(1, 0, f)); }));
    if (_delayTime != 0) co_await engine::Seconds{_delayTime};
}

// Darkens to alpha 0.4 and leaves backgroundName alone. Drawing the same name again therefore does
// not brighten it; C_UndoBackground does.
engine::Routine SpriteManager::C_FadeBackground(float _targetTime) {
    ClearReadyToClick();
    BOMNAL_AWAIT(engine::C_TimedLoop(Duration(_targetTime), [this](float f) { SetBackgroundAlpha(engine::Lerp(1, 0.4f, f)); }));
}

engine::Routine SpriteManager::C_UndoBackground(float _targetTime) {
    ClearReadyToClick();
    float duration = Duration(_targetTime);
    float a = BackgroundAlpha();
    float elapsed = 0;
    // With four equal steps from 0.4 the alpha goes 0.55, 0.775, about 0.94 and 1, where a linear
    // fade would give 0.55, 0.7, 0.85 and 1. A duration of 0 uses the ratio 1, which avoids the
    // division and reaches full alpha in the first pass.
    while (elapsed <= duration) {
        elapsed += engine::CurrentClock().FrameTime();
        // The last step's value is the next start, so the approach is faster than linear.
        a = engine::Lerp(a, 1, duration > 0 ? elapsed / duration : 1.0f);
        SetBackgroundAlpha(a);
        co_await engine::NextFrame{};
    }
}

// Shared body of both transitions: the box moves from one side to 0, the picture is exchanged
// there, and the box moves on to the opposite side.
engine::Routine SpriteManager::Wipe(std::string _fileName, int _speedLevel, int _direction, bool vertical) {
    backgroundName = _fileName;
    engine::Sprite sprite = GetBackGroundSprite(_fileName);
    if (!sprite) {
        engine::Log(_fileName + " 스프라이트를 찾을 수 없습니다.");
        co_return;
    }
    float from = 0, to = 0;
    // Directions 1 and 2 run along x, 3 and 4 along y. Direction 1 goes from -4000 through 0 to
    // 4000, direction 2 the other way round.
    switch (_direction) {
        case 1: from = -kOffStage, to = kOffStage; break;
        case 2: from = kOffStage, to = -kOffStage; break;
        case 3: from = kOffStage, to = -kOffStage; break;
        case 4: from = -kOffStage, to = kOffStage; break;
        default: co_return;
    }
    // The direction has to fit the axis: a horizontal wipe with direction 3 ends here without
    // moving a box or changing the picture.
    if (vertical != (_direction == 3 || _direction == 4)) co_return;
    SceneObject* box = vertical ? transitionBox_ver : transitionBox_hor;
    // The lambda outlives several frames, so it keeps a weak handle. If the box disappears, the
    // moves do nothing but the timing and the exchange of the picture go on.
    Weak<SceneObject> weakBox = box ? box->WeakSelf() : Weak<SceneObject>();
    auto place = [weakBox, vertical](float v) {
        if (SceneObject* b = weakBox.Get()) b->localPosition = vertical ? engine::Vec3{0, v, 0} : engine::Vec3{v, 0, 0};
    };
    float phase = PhaseLength(_speedLevel);
    BOMNAL_AWAIT(engine::C_TimedLoop(phase, [place, from](float f) { place(engine::Lerp(from, 0, f)); }));
    // Behind the box: the new background; a removed one comes back, a darkened one stays dark.
    if (backgroundImage) {
        backgroundImage->sprite = sprite;
        if (backgroundImage->color.a == 0) SetBackgroundAlpha(1);
    }
    // The texts are emptied while the box stands at 0, so its second half uncovers the new picture
    // without the previous line.
    if (DialogueManager* d = Dialogue()) {
        for (engine::TextLabel* label : {d->dialogueText, d->cinematicText, d->nameText})
            if (label) label->SetText("");
    }
    BOMNAL_AWAIT(engine::C_TimedLoop(phase, [place, to](float f) { place(engine::Lerp(0, to, f)); }));
}

// Not a coroutine itself: it hands on Wipe's routine, so whoever runs the result runs Wipe
// directly.
engine::Routine SpriteManager::C_Transition_horizontal(std::string _fileName, int _speedLevel, int _direction) {
    return Wipe(std::move(_fileName), _speedLevel, _direction, false);
}

engine::Routine SpriteManager::C_Transition_Vertical(std::string _fileName, int _speedLevel, int _direction) {
    return Wipe(std::move(_fileName), _speedLevel, _direction, true);
}

engine::Routine SpriteManager::C_Transition_Skip(std::string _fileName, int _speedLevel, int _direction) {
    Weak<SceneObject> hor = transitionBox_hor ? transitionBox_hor->WeakSelf() : Weak<SceneObject>();
    Weak<SceneObject> ver = transitionBox_ver ? transitionBox_ver->WeakSelf() : Weak<SceneObject>();
    BOMNAL_AWAIT(engine::C_TimedLoop(1, [hor](float f) {
        if (SceneObject* b = hor.Get()) b->localPosition = {engine::Lerp(kOffStage, 0, f), 0, 0};
    }));
    BOMNAL_AWAIT(engine::C_TimedLoop(1, [ver](float f) {
        if (SceneObject* b = ver.Get()) b->localPosition = {0, engine::Lerp(0, -kOffStage, f), 0};
    }));
}

// Sets the background at once, with no fade. An empty name stands for no background and only makes
// the image transparent.
void SpriteManager::SkipBackgroundOutput(const std::string& _fileName) {
    if (!backgroundImage) return;
    if (_fileName.empty()) {
        SetBackgroundAlpha(0);
        return;
    }
    backgroundImage->sprite = GetBackGroundSprite(_fileName);
    if (backgroundImage->color.a == 0) SetBackgroundAlpha(1);
}

// ---- Characters ----

void SpriteManager::DrawingSetting(int _distance, float _posX, float _drawingTime) {
    // A distance outside 0 to 2 keeps the earlier one, while position and time are still taken.
    // FAR passes here but is refused by C_DrawCharacter, which also has to check because
    // DistanceSetting stores its value unchecked.
    if (_distance >= CLOSE && _distance <= FAR) distance = _distance;
    posX = _posX;
    drawingTime = _drawingTime;
}

void SpriteManager::ResetDrawingSetting() {
    distance = NORMAL;
    posX = 0;
    drawingTime = 0.75f;
}

// Matches the exact stage name. A null winter list is the sign of a name that is not a heroine's,
// and callers test that one pointer before using the others.
SpriteManager::HeroineSprites SpriteManager::SpritesOf(const std::string& stageName) const {
    if (stageName == "지유") return {&jy_winter, &jy_expression_front, &jy_expression_side};
    if (stageName == "한나") return {&hn_winter, &hn_expression_front, &hn_expression_side};
    if (stageName == "루리") return {&rl_winter, &rl_expression_front, &rl_expression_side};
    return {};
}

void SpriteManager::ApplyHeroineSprites(SceneObject& instance, const std::string& stageName, int pose, int expression) {
    HeroineSprites s = SpritesOf(stageName);
    if (!s.winter) return;
    // The winter list holds the front body at 0 and the side body at 1, while each pose has a face
    // list of its own. SIDE with expression 3 gives winter[1] and the side face 3.
    int body = pose == FRONT ? 0 : 1;
    const std::vector<engine::Sprite>& faces = pose == FRONT ? *s.front : *s.side;
    if (Image* img = instance.GetComponent<Image>()) {
        if (body < static_cast<int>(s.winter->size()))
            img->sprite = (*s.winter)[body];
        else
            engine::Log(stageName + " 캐릭터의 몸 스프라이트가 부족합니다. 포즈: " + std::to_string(pose));
    }
    SceneObject* faceObject = instance.Child(0);
    if (Image* face = faceObject ? faceObject->GetComponent<Image>() : nullptr) {
        if (expression >= 0 && expression < static_cast<int>(faces.size())) {
            face->sprite = faces[expression];
        } else {
            // Her own first face rather than none: the template carries nobody's art.
            engine::Log(stageName + " 캐릭터의 표정 번호가 잘못되어 첫 표정으로 출력합니다: " + std::to_string(expression));
            if (!faces.empty()) face->sprite = faces[0];
        }
    }
}

bool SpriteManager::CanDrawHeroine(const std::string& stageName, int pose) const {
    if (!SpritesOf(stageName).winter) {
        engine::Log(stageName + "(은)는 히로인의 이름이 아니어서 캐릭터를 출력하지 않습니다.");
        return false;
    }
    if (pose != FRONT && pose != SIDE) {
        engine::Log(stageName + " 캐릭터의 포즈 " + std::to_string(pose) + "(이)가 잘못되어 출력하지 않습니다.");
        return false;
    }
    return true;
}

SceneObject* SpriteManager::MakeInstance(const std::string& templateName, SceneObject* parent, const std::string& name,
                                         float x) {
    engine::Scene* scene = SceneOf(Object());
    SceneObject* made = scene && parent ? scene->Instantiate(templateName, *parent) : nullptr;
    if (!made) {
        engine::Log(name + " 캐릭터의 템플릿을 만들 수 없습니다: " + templateName);
        return nullptr;
    }
    // The name is what later draws, moves and deletions search for. Only x comes from the caller;
    // the height stays as the template has it.
    made->SetName(name);
    made->localPosition = {x, made->localPosition.y, 0};
    return made;
}

// Sets the old instance aside under another name, makes the new one, and fades the two in an order
// that depends on whether the stand changed. Distance, position and fade time come from the
// drawing settings, which must be set before this runs.
engine::Routine SpriteManager::C_DrawCharacter(std::string _charName, int _pose, int _expression) {
    ClearReadyToClick();
    // A misspelt name or a wrong pose has no art of its own: nothing is drawn or replaced.
    if (!CanDrawHeroine(_charName, _pose)) co_return;
    while (b_deleting) co_await engine::NextFrame{};
    engine::Scene* scene = SceneOf(Object());
    Weak<SceneObject> old;
    if (SceneObject* found = scene ? scene->Find(_charName) : nullptr) {
        // Frees the character's name for the new instance and gives C_DeleteCharacter a name by
        // which it can find the old one.
        found->SetName("oldHeroine");
        old = found->WeakSelf();
    }
    co_await engine::NextFrame{};

    if (distance != NORMAL && distance != CLOSE) {
        // No template stands that far away: keep what is on stage under its own name.
        engine::Log(_charName + " 캐릭터는 거리 " + std::to_string(distance) + "(으)로 출력할 수 없습니다.");
        // Without its own name back, the character left on stage could no longer be found by later
        // moves or deletions.
        if (SceneObject* o = old.Get()) o->SetName(_charName);
        co_return;
    }
    bool normal = distance == NORMAL;
    SceneObject* made = MakeInstance(normal ? normalCharacter : closeCharacter, characters, _charName, posX);
    if (!made) {
        if (SceneObject* o = old.Get()) o->SetName(_charName);
        co_return;
    }
    Weak<SceneObject> instance = made->WeakSelf();
    Weak<Group> group = made->GetWeak<Group>();
    CharacterOutputData* data = made->GetComponent<CharacterOutputData>();
    // The stand is recorded on the instance itself, because sameStand and the next redraw compare
    // these values.
    if (data) {
        data->charName = _charName;
        data->distance = distance;
        data->pose = _pose;
        data->expression = _expression;
        data->posX = posX;
    }
    // Only an expression change lets the new instance cover the old one in place.
    auto sameStand = [&]() -> bool {
        // Captures by reference are valid here since the lambda and the handles live in the same
        // coroutine. A missing instance or missing data counts as a different stand.
        // C_MoveCharacter updates posX, so a heroine who walked from 0 to 300 and is redrawn at
        // 300 in the same pose and distance has the same stand.
        SceneObject* o = old.Get();
        CharacterOutputData* was = o ? o->GetComponent<CharacterOutputData>() : nullptr;
        SceneObject* now = instance.Get();
        CharacterOutputData* is = now ? now->GetComponent<CharacterOutputData>() : nullptr;
        if (!was || !is) return false;
        return was->pose == is->pose && was->posX == is->posX && was->distance == is->distance;
    };
    if (normal) co_await engine::NextFrame{};
    if (old && !sameStand()) {
        // Started, not awaited, so the old heroine fades out while this routine continues after
        // the head start.
        StartRoutine(C_DeleteCharacter("oldHeroine", kReplaceFadeOut));
        co_await engine::Seconds{normal ? kNormalHeadStart : kCloseHeadStart};
    }
    if (SceneObject* now = instance.Get()) ApplyHeroineSprites(*now, _charName, _pose, _expression);
    BOMNAL_AWAIT(engine::C_TimedLoop(Duration(drawingTime), [group](float f) {
        if (Group* g = group.Get()) g->alpha = engine::Lerp(0, 1, f);
    }));
    // In the same stand the old instance goes only after the new one is fully visible, which
    // avoids a gap between two expressions. The draw ends without waiting for this fade;
    // b_deleting makes the next draw wait instead.
    if (old && sameStand()) StartRoutine(C_DeleteCharacter("oldHeroine", drawingTime));
}

engine::Routine SpriteManager::C_DeleteCharacter(std::string _charName, float _targetTime) {
    ClearReadyToClick();
    b_deleting = true;
    // Cleared however the deletion ends, so a stopped one cannot hold later draws for ever.
    engine::FlagGuard guard{b_deleting};
    engine::Scene* scene = SceneOf(Object());
    SceneObject* target = scene ? scene->Find(_charName) : nullptr;
    if (!target) {
        engine::Log("지우려는 캐릭터를 찾을 수 없습니다");
        co_return;
    }
    // The target can be destroyed by another routine during the fade, so both the object and its
    // group are looked up again on each use. Without a group nothing fades, but the object is
    // still destroyed after the same time.
    Weak<SceneObject> weak = target->WeakSelf();
    Weak<Group> group = target->GetWeak<Group>();
    BOMNAL_AWAIT(engine::C_TimedLoop(Duration(_targetTime), [group](float f) {
        if (Group* g = group.Get()) g->alpha = engine::Lerp(1, 0, f);
    }));
    if (SceneObject* o = weak.Get()) o->Destroy();
}

engine::Routine SpriteManager::C_DeleteAllCharancter() {
    ClearReadyToClick();
    // Taken before the first wait: removing the characters lasts several frames, and the extras
    // object may be gone by then.
    Weak<SceneObject> extrasLeft = extras ? extras->WeakSelf() : Weak<SceneObject>();
    if (characters) BOMNAL_AWAIT(engine::C_DestroyChildrenOnePerFrame(characters->WeakSelf()));
    if (extrasLeft) BOMNAL_AWAIT(engine::C_DestroyChildrenOnePerFrame(extrasLeft));
}

// Walks in small hops: y bounces between the starting height and 12.5 above it while x advances at
// _speed per second. Going from 0 to 300 at 150 takes about 2 seconds, or roughly eight hops.
engine::Routine SpriteManager::C_MoveCharacter(std::string _charName, float _targetPosX, float _speed) {
    ClearReadyToClick();
    engine::Scene* scene = SceneOf(Object());
    SceneObject* target = scene ? scene->Find(_charName) : nullptr;
    if (!target) co_return;
    // Recorded before the walk starts, so a redraw during it compares with the destination and not
    // the place reached so far.
    if (auto* data = target->GetComponent<CharacterOutputData>()) data->posX = _targetPosX;
    float startY = target->localPosition.y;
    // Written as a negation so that NaN is refused along with zero and negative speeds. The
    // character is put at the target directly.
    if (!(_speed > 0)) {
        // A walk that never moves would never arrive and hold the scenario.
        engine::Log(_charName + " 캐릭터의 이동 속도가 잘못되었습니다: " + std::to_string(_speed));
        target->localPosition = {_targetPosX, startY, 0};
        co_return;
    }
    Weak<SceneObject> weak = target->WeakSelf();
    float startX = target->localPosition.x;
    // The speed is always positive, and the side is decided here. A start equal to the target
    // counts as rightward, so the first moving step passes it and ends the walk.
    float direction = startX > _targetPosX ? -1.0f : 1.0f;
    float topY = startY + kHopHeight;
    bool goingUp = true;
    bool arrived = false;
    while (SceneObject* o = weak.Get()) {
        float dt = engine::CurrentClock().FrameTime();
        if (goingUp) {
            o->localPosition.y += kHopSpeed * dt;
            // Once arrived, any height above the start turns the hop downwards, so the character
            // does not finish the rise to 12.5.
            if (o->localPosition.y > (arrived ? startY : topY)) goingUp = false;
        } else {
            o->localPosition.y -= kHopSpeed * dt;
            if (o->localPosition.y < startY) {
                if (arrived) {
                    // The last step may have passed the target by up to one frame's travel, and
                    // the fall may have gone below the start, so both are set exactly.
                    o->localPosition = {_targetPosX, startY, 0};
                    co_return;
                }
                goingUp = true;
            }
        }
        if (!arrived) {
            o->localPosition.x += _speed * direction * dt;
            // Arrival means having passed the target, not just touching it. From then on x stands
            // still and only the current hop is finished.
            arrived = direction < 0 ? _targetPosX > o->localPosition.x : _targetPosX < o->localPosition.x;
        }
        co_await engine::NextFrame{};
    }
}

void SpriteManager::SkipCharacterOuput(CharacterInfo info) {
    engine::Scene* scene = SceneOf(Object());
    if (SceneObject* existing = scene ? scene->Find(info.charName) : nullptr) existing->Destroy();
    if (info.distance != NORMAL && info.distance != CLOSE) {
        engine::Log(info.charName + " 캐릭터는 거리 " + std::to_string(info.distance) + "(으)로 출력할 수 없습니다.");
        return;
    }
    // Anyone who is not a heroine stands as an extra.
    const bool heroine = SpritesOf(info.charName).winter != nullptr;
    const bool normal = info.distance == NORMAL;
    // One of four templates: a name that is not a heroine's at distance 1 gets normalExtra and
    // goes under extras, while a heroine at distance 0 gets closeCharacter under characters.
    const std::string& templateName = heroine ? (normal ? normalCharacter : closeCharacter) : (normal ? normalExtra : closeExtra);
    SceneObject* made = MakeInstance(templateName, heroine ? characters : extras, info.charName, info.posX);
    if (!made) return;
    // A pose other than FRONT is shown as SIDE here, whereas C_DrawCharacter refuses poses outside
    // the two.
    if (heroine) ApplyHeroineSprites(*made, info.charName, info.pose == FRONT ? FRONT : SIDE, info.expression);
    else ApplyExtraSprite(*made, info.charName);
    if (auto* data = made->GetComponent<CharacterOutputData>()) data->Take(info);
    // No fade follows, so the instance has to be made fully visible here.
    if (auto* g = made->GetComponent<Group>()) g->alpha = 1;
}

// Places the character described by charInfo, whose parts are bound one by one in Fields.
void SpriteManager::TestSkip() { SkipCharacterOuput(charInfo); }

}  // namespace game
