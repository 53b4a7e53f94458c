/*
 * Keeps one process-wide input snapshot, which Set replaces as a whole.
 */
#include "engine/base/Input.h"

namespace engine {

namespace {
InputState g_state;
}

const InputState& Input::State() { return g_state; }
void Input::Set(const InputState& state) { g_state = state; }

}  // namespace engine
