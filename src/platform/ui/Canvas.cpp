/*
 * Lays out, searches, draws and hit-tests one widget tree by recursive walks down from the
 * canvas's own object. A layout turns the screen's pixels into a scale and a canvas size, places
 * the root, then works downwards, as a child's rectangle is computed from its parent's. Drawing
 * and hit tests read the rectangles and matrices the last layout stored, so a layout has to come
 * before them. Both leave out an object without a RectTransform together with everything under it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UISystem.h"

namespace {
// Passes over disabled or dying components and keeps looking, so a later live one of the same type
// is still found.
template <class T> T* Live(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = ComponentCast<T>(c.get()); t && c->enabled() && !c->isDestroyPending()) return t;
  return nullptr;
}

// A dying object is not returned itself, but its children are still searched.
GameObject* FindIn(GameObject& o, std::string_view name) {
  if (o.name == name && !o.isDestroyPending()) return &o;
  for (Transform* t : o.transform().children())
    if (GameObject* hit = FindIn(t->gameObject(), name)) return hit;
  return nullptr;
}

// Walks in the reverse of DrawIn's order, last child first and the object's own graphics after its
// children, so the first hit is what was drawn on top.
GameObject* RaycastIn(GameObject& o, Vec2 p) {
  if (!o.activeSelf() || o.isDestroyPending()) return nullptr;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  if (!rt) return nullptr;
  if (Live<RectMask>(o) && !rt->ContainsCanvasPoint(p)) return nullptr;
  const auto& children = o.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = RaycastIn((*it)->gameObject(), p)) return hit;
  const auto& components = o.components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    const auto* g = ComponentCast<const Graphic>(it->get());
    if (g && g->enabled() && !g->isDestroyPending() && g->raycastTarget && g->Raycast(p)) return &o;
  }
  return nullptr;
}

void DrawIn(GameObject& o, UIGeometry& out, const UIRect* clip) {
  if (!o.activeSelf() || o.isDestroyPending()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  if (!rt) return;
  out.SetTransform(rt->localToCanvas());
  // The object's own graphics get the clip from above; its own mask narrows only what its children
  // draw.
  out.SetClip(clip);
  for (const auto& c : o.components()) {
    const auto* g = ComponentCast<const Graphic>(c.get());
    if (g && g->enabled() && !g->isDestroyPending()) g->Populate(out, *rt);
  }
  // Lives in this call's frame, so the pointer handed to the children stays valid until their walk
  // returns.
  UIRect masked;
  if (Live<RectMask>(o)) {
    masked = clip ? clip->Intersect(rt->canvasRect()) : rt->canvasRect();
    if (masked.width() <= 0 || masked.height() <= 0) return;  // nothing of the children shows
    clip = &masked;
  }
  for (Transform* t : o.transform().children()) DrawIn(t->gameObject(), out, clip);
}
}  // namespace

// Places the children of `rt` (already placed), then theirs. Inactive subtrees are laid out
// too, so a screen shown by a click has its rectangles before it is first drawn.
void Canvas::LayoutChildren(RectTransform& rt) {
  GameObject& o = rt.gameObject();
  // Comes before the loop because it writes the anchors and sizes that Place reads for each child.
  if (LayoutGroup* group = Live<LayoutGroup>(o)) group->Arrange(rt);
  for (const auto& c : o.components())
    if (auto* s = ComponentCast<Selectable>(c.get())) s->ApplyState();
  for (Transform* t : o.transform().children()) {
    GameObject& child = t->gameObject();
    RectTransform* crt = child.GetComponent<RectTransform>();
    if (!crt) continue;
    // Fitting changes the child's sizeDelta, so it has to precede Place; the child's own Arrange
    // waits for the recursive call, when its rectangle is known.
    if (LayoutGroup* group = Live<LayoutGroup>(child)) group->FitSelf(*crt, rt.size());
    crt->Place(rt.rect(), rt.localToCanvas());
    LayoutChildren(*crt);
  }
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Canvas::Awake() {
  if (!rectTransform()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { scene().System<UISystem>().Register(*this); }

void Canvas::OnDisable() {
  if (UISystem* ui = scene().FindSystem<UISystem>()) ui->Unregister(*this);
}

void Canvas::Layout(Vec2 pixels) {
  // At least one pixel and one unit a side, so a window of zero size never leads to a division by
  // zero.
  _screen = glm::max(pixels, Vec2(1, 1));
  const Vec2 ref = glm::max(referenceResolution, Vec2(1, 1));
  // The smaller ratio keeps the whole reference in view. With 1080 x 1920, a 1080 x 2400 screen
  // gives min(1, 1.25) = 1 and a canvas of 1080 x 2400; a 1920 x 1080 one gives 0.5625 and about
  // 3413 x 1920.
  _scale = std::min(_screen.x / ref.x, _screen.y / ref.y);
  _size = _screen / _scale;
  Layout();
}

void Canvas::Layout() {
  RectTransform* root = rectTransform();
  if (!root) return;
  root->PlaceRoot(_size);
  LayoutChildren(*root);
}

GameObject* Canvas::Find(std::string_view name) const { return FindIn(gameObject(), name); }

GameObject* Canvas::Raycast(Vec2 p) const {
  if (!isActiveAndEnabled()) return nullptr;
  return RaycastIn(gameObject(), p);
}

void Canvas::Draw(UIGeometry& out) const {
  if (!isActiveAndEnabled()) return;
  DrawIn(gameObject(), out, nullptr);
}
