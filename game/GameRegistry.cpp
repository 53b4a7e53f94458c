#include "game/GameRegistry.h"

namespace game {

void RegisterGameBehaviours() {}

}  // namespace game
