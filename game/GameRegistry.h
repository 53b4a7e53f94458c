#pragma once

namespace game {

// Registers every behaviour class of the game with the layout registry.
void RegisterGameBehaviours();

}  // namespace game
