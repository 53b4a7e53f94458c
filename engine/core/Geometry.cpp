/*
 * Derives canvas positions and group state by walking from an object up through its parents to the
 * root. Nothing is cached, so each call sees the present tree.
 */
#include "engine/core/Geometry.h"

#include "engine/core/Widgets.h"

namespace engine {

Vec2 CanvasCentre(const SceneObject& object) {
    float x = 0, y = 0;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        Vec2 c = o->LocalCentre();
        x += c.x;
        y += c.y;
    }
    // Offsets are summed with y up and flipped once here: a sum of (100, 50) becomes (1060, 490).
    return {kCanvasWidth / 2 + x, kCanvasHeight / 2 - y};
}

Rect CanvasRect(const SceneObject& object) {
    Vec2 c = CanvasCentre(object);
    return {c.x - object.size.x / 2, c.y - object.size.y / 2, object.size.x, object.size.y};
}

float GroupAlpha(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* g = o->GetComponent<Group>()) alpha *= g->alpha;
    return alpha;
}

// One blocking group is enough; an interactable group nearer the object cannot override it.
bool GroupsInteractable(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* g = o->GetComponent<Group>(); g && !g->interactable) return false;
    return true;
}

}  // namespace engine
