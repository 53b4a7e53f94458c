#pragma once
// Emptying a container over frames, as the stage and the phone's message list do.
#include "engine/core/SceneObject.h"
#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"

namespace engine {

// Destroys the children of `parent` one per frame, first to last, until none is left; a
// child already on its way out (it stays counted until the frame ends) is passed over.
// Ends at once when the parent is gone or empty.
Routine C_DestroyChildrenOnePerFrame(Weak<SceneObject> parent);

}  // namespace engine
