#include "engine/app/Log.h"
#include "engine/routine/Routine.h"
#include "game/scenario/DialogueManager.h"

namespace game {

// Until the command language is in place a command is only logged, and it ends like a
// normal command so that the engine is never left held.
engine::Routine DialogueManager::C_Command(std::string _command) {
    while (b_commanding) co_await engine::NextFrame{};
    b_commanding = true;
    engine::Log("not built yet: command " + _command);
    b_commanding = false;
    co_await engine::NextFrame{};
}

}  // namespace game
