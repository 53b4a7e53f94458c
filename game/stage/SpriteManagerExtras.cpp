// The extras: twelve further characters with one sprite each, drawn with the same
// settings as the heroines and removed by the same deletions.
#include <array>

#include "engine/base/Log.h"
#include "engine/core/Widgets.h"
#include "engine/routine/TimedLoop.h"
#include "game/stage/CharacterOutputData.h"
#include "game/stage/SpriteManager.h"
#include "game/stage/StageTime.h"

namespace game {
namespace {

using engine::Group;
using engine::Image;
using engine::SceneObject;
using engine::Weak;

// A same-name extra on stage fades out this long before the new one starts fading in.
constexpr float kExtraHeadStart = 0.25f;

struct ExtraName {
    const char* stageName;
    SpriteManager::EXTRA extra;
};

constexpr std::array<ExtraName, 12> kExtras = {{
    {"소년1", SpriteManager::BOY_1},      {"소년2", SpriteManager::BOY_2},     {"찬은", SpriteManager::CHANEUN},
    {"반장", SpriteManager::CLASSLEADER}, {"소녀1", SpriteManager::GIRL_1},    {"소녀2", SpriteManager::GIRL_2},
    {"환준", SpriteManager::HWANJUN},     {"남자", SpriteManager::MAN},        {"문규", SpriteManager::MOONKYU},
    {"할아버지", SpriteManager::OLDMAN},  {"할머니", SpriteManager::OLDWOMAN}, {"여자", SpriteManager::WOMAN},
}};

void Record(SceneObject& instance, const std::string& name, int distance, float posX) {
    if (auto* data = instance.GetComponent<CharacterOutputData>()) {
        data->charName = name;
        data->distance = distance;
        data->posX = posX;
    }
}

}  // namespace

int SpriteManager::ExtraOf(const std::string& stageName) {
    for (const ExtraName& e : kExtras)
        if (stageName == e.stageName) return e.extra;
    return -1;
}

engine::Routine SpriteManager::C_DrawExtra(std::string _charName) {
    ClearReadyToClick();
    engine::Scene* scene = Object().GetScene();
    if (scene && scene->Find(_charName)) {
        // The deletion takes hold of the old instance now, so the new one of the same name is safe.
        StartRoutine(C_DeleteCharacter(_charName, drawingTime));
        co_await engine::Seconds{kExtraHeadStart};
    }
    if (distance != NORMAL && distance != CLOSE) {
        engine::Log(_charName + " 캐릭터는 거리 " + std::to_string(distance) + "(으)로 출력할 수 없습니다.");
        co_return;
    }
    SceneObject* made = MakeInstance(distance == NORMAL ? normalExtra : closeExtra, extras, _charName, posX);
    if (!made) co_return;
    Record(*made, _charName, distance, posX);
    int extra = ExtraOf(_charName);
    if (extra < 0) {
        engine::Log("해당 엑스트라 스프라이트가 존재하지 않습니다");
        co_return;
    }
    ApplyExtraSprite(*made, _charName);
    Weak<Group> group = made->GetWeak<Group>();
    BOMNAL_AWAIT(engine::C_TimedLoop(StageDuration(drawingTime), [group](float f) {
        if (Group* g = group.Get()) g->alpha = engine::Lerp(0, 1, f);
    }));
    co_await engine::NextFrame{};
}

void SpriteManager::ApplyExtraSprite(SceneObject& instance, const std::string& name) const {
    int extra = ExtraOf(name);
    Image* image = instance.GetComponent<Image>();
    if (extra < 0 || !image) return;
    // A list shorter than the table is a content error.
    if (extra < static_cast<int>(extraSprite.size())) image->sprite = extraSprite[extra];
    else engine::Log(name + " 엑스트라의 스프라이트가 목록에 없습니다: " + std::to_string(extra));
}

}  // namespace game
