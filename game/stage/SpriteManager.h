#pragma once
// The stage: the background and its wipes, the heroines, the extras, the SD images, and
// the drawing settings that say where and how the next character appears. Routines (C_...) run nothing until
// started; the script commands start them on the scenario engine and wait for them.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "game/stage/CharacterInfo.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class DialogueManager;

class SpriteManager : public engine::Behaviour {
public:
    enum POSE { FRONT = 0, SIDE = 1 };
    enum DISTANCE { CLOSE = 0, NORMAL = 1, FAR = 2 };
    // The twelve extras; the value is the index of the extra's sprite in extraSprite.
    enum EXTRA {
        BOY_1 = 0, BOY_2, CHANEUN, CLASSLEADER, GIRL_1, GIRL_2,
        HWANJUN, MAN, MOONKYU, OLDMAN, OLDWOMAN, WOMAN,
    };
    // The extra of a stage name (exact match), or -1 for a name outside the table.
    static int ExtraOf(const std::string& stageName);

    static SpriteManager& GetInstance();

    // Spellings here (GetBackGroundSprite, C_Transition_horizontal, C_DeleteAllCharancter,
    // SkipCharacterOuput) are kept on purpose: see docs/architecture.md.

    // Backgrounds.
    engine::Sprite GetBackGroundSprite(const std::string& _fileName);
    engine::Routine C_DrawBackground(std::string _fileName, float _targetTime);
    engine::Routine C_RemoveBackground(float _targetTime, float _delayTime);
    engine::Routine C_FadeBackground(float _targetTime);
    engine::Routine C_UndoBackground(float _targetTime);
    engine::Routine C_Transition_horizontal(std::string _fileName, int _speedLevel, int _direction);
    engine::Routine C_Transition_Vertical(std::string _fileName, int _speedLevel, int _direction);
    engine::Routine C_Transition_Skip(std::string _fileName, int _speedLevel, int _direction);
    void SkipBackgroundOutput(const std::string& _fileName);

    // Characters.
    void DrawingSetting(int _distance, float _posX, float _drawingTime);
    void DistanceSetting(int _distance) { distance = _distance; }
    void PositionSetting(float _posX) { posX = _posX; }
    void DrawingTimeSetting(float _drawingTime) { drawingTime = _drawingTime; }
    void ResetDrawingSetting();
    engine::Routine C_DrawCharacter(std::string _charName, int _pose, int _expression);
    engine::Routine C_DeleteCharacter(std::string _charName, float _targetTime);
    engine::Routine C_DeleteAllCharancter();
    engine::Routine C_MoveCharacter(std::string _charName, float _targetPosX, float _speed);
    void SkipCharacterOuput(CharacterInfo charInfo);
    void TestSkip();

    // Extras (SpriteManagerExtras.cpp).
    engine::Routine C_DrawExtra(std::string _charName);

    // SD illustrations over the whole stage (SpriteManagerSD.cpp).
    engine::Sprite GetSD_Sprite(const std::string& _fileName);
    engine::Routine C_DrawSD(std::string _path, float _drawingTime);
    engine::Routine C_RemoveSD(float _removeTime);

    engine::Image* SD_Image = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::SceneObject* transitionBox_hor = nullptr;
    engine::SceneObject* transitionBox_ver = nullptr;
    engine::SceneObject* characters = nullptr;
    engine::SceneObject* extras = nullptr;
    bool b_openSD = false;
    // Template names in the scene layout.
    std::string normalCharacter;
    std::string closeCharacter;
    std::string normalExtra;
    std::string closeExtra;
    std::vector<engine::Sprite> jy_winter, jy_summer, jy_normal, jy_expression_front, jy_expression_side;
    std::vector<engine::Sprite> hn_winter, hn_summer, hn_normal, hn_expression_front, hn_expression_side;
    std::vector<engine::Sprite> rl_winter, rl_summer, rl_normal, rl_expression_front, rl_expression_side;
    std::vector<engine::Sprite> extraSprite;
    int distance = NORMAL;
    float posX = 0;
    float drawingTime = 0.75f;
    std::string nowBackground;
    CharacterInfo charInfo;

    const std::string& BackgroundName() const { return backgroundName; }
    bool Deleting() const { return b_deleting; }

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "SpriteManager"; }

private:
    struct HeroineSprites {
        const std::vector<engine::Sprite>* winter = nullptr;
        const std::vector<engine::Sprite>* front = nullptr;
        const std::vector<engine::Sprite>* side = nullptr;
    };
    // The sprite lists of a heroine's stage name; all null for anyone else.
    HeroineSprites SpritesOf(const std::string& stageName) const;
    // False, logged, for a name that is not a heroine's stage name or a pose other than 0 and 1.
    bool CanDrawHeroine(const std::string& stageName, int pose) const;
    // Puts the body and face of a pose; a missing body is logged and the template's image
    // kept, a face outside her list is logged and her first face shown.
    void ApplyHeroineSprites(engine::SceneObject& instance, const std::string& stageName, int pose, int expression);
    engine::SceneObject* MakeInstance(const std::string& templateName, engine::SceneObject* parent,
                                      const std::string& name, float x);
    // The extra's own sprite on its instance; a name outside the table keeps the template's.
    void ApplyExtraSprite(engine::SceneObject& instance, const std::string& name) const;
    DialogueManager* Dialogue() const;
    void ClearReadyToClick() const;
    void SetBackgroundAlpha(float alpha);
    float BackgroundAlpha() const;
    engine::Routine Wipe(std::string _fileName, int _speedLevel, int _direction, bool vertical);

    bool b_deleting = false;
    std::string backgroundName;
};

}  // namespace game
