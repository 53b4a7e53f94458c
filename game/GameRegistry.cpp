#include "game/GameRegistry.h"

#include "engine/layout/BehaviourRegistry.h"
#include "game/scenario/DialogueManager.h"
#include "game/state/DataManager.h"
#include "game/state/SettingController.h"

namespace game {

using engine::RegisterClass;

void RegisterGameBehaviours() {
    RegisterClass<SettingController>("SettingController")
        .Method("OnClickTouchMode", &SettingController::OnClickTouchMode)
        .Method("OnClickAutoMode", &SettingController::OnClickAutoMode)
        .Method("OnClickEffectOn", &SettingController::OnClickEffectOn)
        .Method("OnClickEffectOff", &SettingController::OnClickEffectOff)
        .Method("StopAllSpeaker", &SettingController::StopAllSpeaker);
    RegisterClass<DataManager>("DataManager")
        .Method("SaveData", &DataManager::SaveData)
        .Method("DeleteAllData", &DataManager::DeleteAllData);
    RegisterClass<DialogueManager>("DialogueManager")
        .Method("Talk", &DialogueManager::Talk)
        .Method("RemoveDialogueBox", &DialogueManager::RemoveDialogueBox)
        .Method("GetDialogue", &DialogueManager::GetDialogue);
}

}  // namespace game
