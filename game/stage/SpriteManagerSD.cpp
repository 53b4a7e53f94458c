// SD illustrations: one full-stage image, faded in when the first one opens, swapped at
// once while one is shown, faded out and hidden when it closes.
#include "engine/assets/ResourceLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Widgets.h"
#include "engine/routine/TimedLoop.h"
#include "game/screens/AlbumUnlock.h"
#include "game/stage/SpriteManager.h"
#include "game/stage/StageTime.h"

namespace game {
namespace {

// The scenario goes on this long after an SD image has opened, changed or closed.
constexpr float kSDPause = 0.5f;

}  // namespace

engine::Sprite SpriteManager::GetSD_Sprite(const std::string& _fileName) {
    engine::Sprite s = engine::ResourceLoader::LoadSprite("5_SDScene/" + _fileName);
    if (!s) engine::Log("스프라이트를 찾을 수 없습니다.");
    else UnlockAlbumPicture(_fileName);
    return s;
}

engine::Routine SpriteManager::C_DrawSD(std::string _path, float _drawingTime) {
    b_openSD = true;
    if (!SD_Image) {
        engine::Log("SD 이미지가 무대에 없습니다: " + _path);
        co_return;
    }
    if (SD_Image->Object().ActiveSelf() && SD_Image->enabled) {
        SD_Image->sprite = GetSD_Sprite(_path);
        co_await engine::Seconds{kSDPause};
        co_return;
    }
    SD_Image->Object().SetActive(true);
    SD_Image->sprite = GetSD_Sprite(_path);
    engine::Weak<engine::Image> sd = SD_Image->Object().GetWeak<engine::Image>();
    BOMNAL_AWAIT(engine::C_TimedLoop(StageDuration(_drawingTime), [sd](float f) {
        if (engine::Image* image = sd.Get()) image->color = {1, 1, 1, engine::Lerp(0, 1, f)};
    }));
    co_await engine::Seconds{kSDPause};
}

engine::Routine SpriteManager::C_RemoveSD(float _removeTime) {
    b_openSD = false;
    if (!SD_Image) co_return;
    engine::Weak<engine::Image> sd = SD_Image->Object().GetWeak<engine::Image>();
    BOMNAL_AWAIT(engine::C_TimedLoop(StageDuration(_removeTime), [sd](float f) {
        if (engine::Image* image = sd.Get()) image->color = {1, 1, 1, engine::Lerp(1, 0, f)};
    }));
    if (engine::Image* image = sd.Get()) image->Object().SetActive(false);
    co_await engine::Seconds{kSDPause};
}

}  // namespace game
