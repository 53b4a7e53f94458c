/*
 * Turns one frame's pointer state into slider drags and button clicks. A press hit-tests the scene
 * and remembers the slider or button that owns the hit; later frames work on that remembered
 * object, wherever the pointer has moved since. Both are held weakly, so an object that is gone by
 * then is skipped.
 */
#include "engine/app/UiDispatch.h"

#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"

namespace engine {
namespace {

bool TakesPointer(const SceneObject& o) {
    if (o.GetComponent<Button>() || o.GetComponent<Slider>()) return true;
    auto* img = o.GetComponent<Image>();
    return img && img->enabled && img->raycastTarget;
}

// Later in draw order means on top; masks clip what their children can be hit on.
void Visit(SceneObject& o, Vec2 p, SceneObject*& top) {
    // Returning here prunes the whole subtree, so children of an inactive object cannot be hit
    // either.
    if (!o.ActiveSelf() || o.IsDestroyPending()) return;
    bool inside = CanvasRect(o).Contains(p);
    // No return after a match: later siblings and children overwrite it. The root has no parent
    // and is never the hit.
    if (o.Parent() && inside && TakesPointer(o)) top = &o;
    if (o.GetComponent<Mask>() && !inside) return;
    for (size_t i = 0; i < o.Children().size(); ++i) Visit(*o.Children()[i], p, top);
}

template <class W>
SceneObject* Owner(SceneObject* hit) {
    // The hit is often a child image, so the search climbs from it to the nearest object carrying
    // W.
    for (SceneObject* o = hit; o; o = o->Parent())
        if (o->GetComponent<W>()) return o;
    return nullptr;
}

void Drag(SceneObject& o, Vec2 p) {
    auto* s = o.GetComponent<Slider>();
    Rect r = CanvasRect(o);
    if (!s || r.w <= 0) return;
    float t = (p.x - r.x) / r.w;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // With x 100, width 200 and a range of 0 to 10, a pointer at 150 gives t = 0.25 and the value
    // 2.5.
    s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
}

bool Usable(SceneObject* o) {
    if (!o || !o->ActiveInHierarchy() || !GroupsInteractable(*o)) return false;
    if (auto* b = o->GetComponent<Button>()) return b->interactable;
    if (auto* s = o->GetComponent<Slider>()) return s->interactable;
    return false;
}

}  // namespace

SceneObject* UiDispatch::HitTest(Scene& scene, Vec2 point) {
    SceneObject* top = nullptr;
    Visit(scene.Root(), point, top);
    return top;
}

void UiDispatch::Dispatch(Scene& scene, const InputState& input) {
    if (input.pointerPressed) {
        SceneObject* hit = HitTest(scene, input.pointerPosition);
        SceneObject* button = Owner<Button>(hit);
        SceneObject* slider = Owner<Slider>(hit);
        // The slider is tried first, so one press never starts both a drag and a click.
        if (slider && Usable(slider)) {
            dragging_ = slider->WeakSelf();
            Drag(*slider, input.pointerPosition);
        } else if (button && Usable(button)) {
            pressed_ = button->WeakSelf();
            button->GetComponent<Button>()->pressed = true;
        }
    }
    if (SceneObject* s = dragging_.Get(); s && input.pointerHeld) Drag(*s, input.pointerPosition);
    if (input.pointerReleased) {
        // Applies the release position too, since the pointer may no longer count as held in this
        // frame.
        if (SceneObject* s = dragging_.Get()) Drag(*s, input.pointerPosition);
        dragging_.Reset();
        if (SceneObject* b = pressed_.Get()) {
            b->GetComponent<Button>()->pressed = false;
            // A click is a release over the button that was pressed.
            if (Usable(b) && Owner<Button>(HitTest(scene, input.pointerPosition)) == b)
                b->GetComponent<Button>()->Click();
        }
        pressed_.Reset();
    }
}

}  // namespace engine
