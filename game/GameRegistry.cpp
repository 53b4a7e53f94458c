/*
 * Ties class names, given as text, to the C++ behaviour types, and method names to their member
 * functions, so that scene layouts can refer to both. A single function does it in a series of
 * independent statements: each registers one type and may chain the methods that can be called by
 * name. The text and the C++ identifier are written separately, so renaming a member leaves the
 * registered name as it was until the string is changed too. A member that is not listed can still
 * be called from C++, but not by name.
 */
#include "game/GameRegistry.h"

#include "engine/layout/BehaviourRegistry.h"
#include "game/calendar/DateController.h"
#include "game/calendar/NextDayManager.h"
#include "game/play/AbilityCellphoneController.h"
#include "game/play/AbilityController.h"
#include "game/play/ChoiceBox.h"
#include "game/play/ChoiceController.h"
#include "game/play/Gatcha.h"
#include "game/play/GatchaController.h"
#include "game/play/StatController.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/AlbumController.h"
#include "game/screens/BacklogController.h"
#include "game/screens/Logo.h"
#include "game/screens/MenuController.h"
#include "game/screens/OnClickAlbum.h"
#include "game/screens/OnClickCancelButton.h"
#include "game/screens/OnClickQuitButton.h"
#include "game/screens/StartButton.h"
#include "game/screens/TitleBgmController.h"
#include "game/screens/TitleFadeIn.h"
#include "game/sound/SoundManager.h"
#include "game/stage/CameraShakeController.h"
#include "game/stage/CharacterOutputData.h"
#include "game/stage/DialogueCellphoneController.h"
#include "game/stage/EmoticonController.h"
#include "game/stage/SpriteManager.h"
#include "game/state/DataManager.h"
#include "game/state/SaveNotice.h"
#include "game/state/SettingController.h"

namespace game {

using engine::RegisterClass;

// Call it before building a layout that names one of these classes. No statement uses the result
// of an earlier one, so their order carries no meaning.
void RegisterGameBehaviours() {
    // Each Method call continues the chain of the class before it, and the semicolon ends it. A
    // method added after the semicolon needs its own class in front.
    RegisterClass<SoundManager>("SoundManager")
        .Method("TestEffect", &SoundManager::TestEffect)
        .Method("TestJiyoo", &SoundManager::TestJiyoo)
        .Method("StopEffect", &SoundManager::StopEffect)
        .Method("StopAllVoice", &SoundManager::StopAllVoice);
    // The change of day also runs C_RemoveBackground and C_DeleteAllCharancter of this class. They
    // are routines started straight from C++, so they have no entry here.
    RegisterClass<SpriteManager>("SpriteManager")
        .Method("TestSkip", &SpriteManager::TestSkip)
        .Method("ResetDrawingSetting", &SpriteManager::ResetDrawingSetting)
        .Method("DistanceSetting", &SpriteManager::DistanceSetting)
        .Method("PositionSetting", &SpriteManager::PositionSetting)
        .Method("DrawingTimeSetting", &SpriteManager::DrawingTimeSetting)
        .Method("SkipBackgroundOutput", &SpriteManager::SkipBackgroundOutput);
    // Without a Method chain the class is known by name but offers no method by name.
    RegisterClass<CharacterOutputData>("CharacterOutputData");
    RegisterClass<SaveNotice>("SaveNotice");
    // OnClickNextDayButton and TEST only start a routine and return at once, while the fades and
    // the loading go on over later frames. InitLoveIndex has done its work when it returns.
    RegisterClass<NextDayManager>("NextDayManager")
        .Method("OnClickNextDayButton", &NextDayManager::OnClickNextDayButton)
        .Method("InitLoveIndex", &NextDayManager::InitLoveIndex)
        .Method("TEST", &NextDayManager::TEST);
    // UpdateDate looks up the current day itself, so a caller by name has nothing to pass.
    // ShowQuestionMarks is not reachable this way.
    RegisterClass<DateController>("DateController").Method("UpdateDate", &DateController::UpdateDate);
    // Neighbouring entries differ by a single word. If only one half of a copied pair is changed,
    // the name quietly runs another member, so check the string against the member pointer.
    RegisterClass<SettingController>("SettingController")
        .Method("OnClickTouchMode", &SettingController::OnClickTouchMode)
        .Method("OnClickAutoMode", &SettingController::OnClickAutoMode)
        .Method("OnClickEffectOn", &SettingController::OnClickEffectOn)
        .Method("OnClickEffectOff", &SettingController::OnClickEffectOff)
        .Method("StopAllSpeaker", &SettingController::StopAllSpeaker)
        .Method("AdjustBgmVolume", &SettingController::AdjustBgmVolume)
        .Method("AdjustEffectVolume", &SettingController::AdjustEffectVolume)
        .Method("AdjustJiyooVolume", &SettingController::AdjustJiyooVolume)
        .Method("AdjustRuliVolume", &SettingController::AdjustRuliVolume)
        .Method("AdjustHannahVolume", &SettingController::AdjustHannahVolume)
        .Method("AdjustTextSpeed", &SettingController::AdjustTextSpeed)
        .Method("OnClickReturnSettingButton", &SettingController::OnClickReturnSettingButton)
        .Method("OnClickReturnAlbumButton", &SettingController::OnClickReturnAlbumButton)
        .Method("OnClickTitleSettingButton", &SettingController::OnClickTitleSettingButton)
        .Method("OnClickExitSettingButton", &SettingController::OnClickExitSettingButton)
        .Method("OnClickExitConfirmButton", &SettingController::OnClickExitConfirmButton)
        .Method("OnClickExitCancelButton", &SettingController::OnClickExitCancelButton);
    // The change of day also calls SaveData, but only after letting go of the preference writes it
    // held back. A call by name does not go through that step.
    RegisterClass<DataManager>("DataManager")
        .Method("SaveData", &DataManager::SaveData)
        .Method("DeleteAllData", &DataManager::DeleteAllData);
    // NextDayManager passes GetDialogue the name of a scene, so the chain accepts members that
    // take an argument as well as those, like UpdateDate, that take none.
    RegisterClass<DialogueManager>("DialogueManager")
        .Method("Talk", &DialogueManager::Talk)
        .Method("RemoveDialogueBox", &DialogueManager::RemoveDialogueBox)
        .Method("GetDialogue", &DialogueManager::GetDialogue)
        .Method("Skip", &DialogueManager::Skip);
    RegisterClass<CameraShakeController>("CameraShakeController").Method("Shake", &CameraShakeController::Shake);
    RegisterClass<EmoticonController>("EmoticonController");
    RegisterClass<DialogueCellphoneController>("DialogueCellphoneController");
    // Choices and stats.
    RegisterClass<StatController>("StatController").Method("StatChangeText", &StatController::StatChangeText);
    // The member pointers are given without a cast. Adding an overload of a listed method can make
    // its entry ambiguous.
    RegisterClass<ChoiceController>("ChoiceController")
        .Method("WritingChoiceData", &ChoiceController::WritingChoiceData)
        .Method("TestSetChoiceData", &ChoiceController::TestSetChoiceData)
        .Method("TestOutputChoiceData", &ChoiceController::TestOutputChoiceData);
    RegisterClass<ChoiceBox>("ChoiceBox").Method("OnClickChoiceBox", &ChoiceBox::OnClickChoiceBox);
    // The abilities: the info box, the phone and the draw.
    RegisterClass<AbilityController>("AbilityController")
        .Method("GenerateInfoBox", &AbilityController::GenerateInfoBox)
        .Method("TestAbility", &AbilityController::TestAbility);
    // A different class from DialogueCellphoneController, which is registered above without
    // methods; the two names are not interchangeable.
    RegisterClass<AbilityCellphoneController>("AbilityCellphoneController")
        .Method("OpenCellphone", &AbilityCellphoneController::OpenCellphone)
        .Method("CloseCellphone", &AbilityCellphoneController::CloseCellphone);
    // Gatcha, registered next, is a separate type, and only the controller has a method that can
    // be called by name.
    RegisterClass<GatchaController>("GatchaController").Method("TestRunGatcha", &GatchaController::TestRunGatcha);
    RegisterClass<Gatcha>("Gatcha");

    // Logo, title, menu, quit box and album.
    RegisterClass<Logo>("Logo");
    RegisterClass<TitleFadeIn>("TitleFadeIn");
    RegisterClass<TitleBgmController>("TitleBgmController");
    RegisterClass<StartButton>("StartButton");
    RegisterClass<MenuController>("MenuController")
        .Method("StartGame", &MenuController::StartGame)
        .Method("OpenSettingPanel", &MenuController::OpenSettingPanel)
        .Method("CloseSettingPanel", &MenuController::CloseSettingPanel)
        .Method("OpenAlbumPanel", &MenuController::OpenAlbumPanel)
        .Method("CloseAlbumPanel", &MenuController::CloseAlbumPanel);
    // Here the class name ends in Button and the method name does not, so a reference needs both
    // spellings exactly.
    RegisterClass<OnClickCancelButton>("OnClickCancelButton").Method("OnClickCancel", &OnClickCancelButton::OnClickCancel);
    RegisterClass<OnClickQuitButton>("OnClickQuitButton").Method("OnClickQuit", &OnClickQuitButton::OnClickQuit);
    RegisterClass<AlbumController>("AlbumController")
        .Method("OnClickNextButton", &AlbumController::OnClickNextButton)
        .Method("OnClickPrevButton", &AlbumController::OnClickPrevButton)
        .Method("CloseAllPanel", &AlbumController::CloseAllPanel);
    RegisterClass<BacklogController>("BacklogController")
        .Method("OpenBacklog", &BacklogController::OpenBacklog)
        .Method("CloseBacklog", &BacklogController::CloseBacklog)
        .Method("ReplayVoice", &BacklogController::ReplayVoice);
    // Despite its verb-like name this is the class; the callable methods are the two chained
    // below.
    RegisterClass<OnClickAlbum>("OnClickAlbum")
        .Method("OnClickAlbumImage", &OnClickAlbum::OnClickAlbumImage)
        .Method("OnClickFullScreenShotImage", &OnClickAlbum::OnClickFullScreenShotImage);
}

}  // namespace game
