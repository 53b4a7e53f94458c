/*
 * Clears a container over several frames; the parent is looked up afresh after every wait because
 * it may be destroyed meanwhile.
 */
#include "engine/core/Teardown.h"

namespace engine {

Routine C_DestroyChildrenOnePerFrame(Weak<SceneObject> parent) {
    while (SceneObject* p = parent.Get()) {
        SceneObject* next = nullptr;
        for (int i = 0; i < p->ChildCount() && !next; ++i)
            if (!p->Child(i)->IsDestroyPending()) next = p->Child(i);
        if (!next) break;
        next->Destroy();
        co_await NextFrame{};
    }
}

}  // namespace engine
