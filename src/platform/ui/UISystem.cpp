/*
 * Runs a scene's UI: it keeps a camera sized to the screen, lays out the canvases and turns
 * pointer events into press, drag, click and scroll calls on widgets. Input hands events to
 * OnPointer through the hook set in the constructor; Down records a Press, which Move and Up find
 * again by pointer id. Step refreshes camera and layout and feeds typed text to the focused field.
 * Drawing and raycasts walk one sorted canvas list in opposite directions, so the canvas drawn
 * last is hit first.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/GeometrySink.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIOverlayRenderer.h"

namespace {
UISystem* g_hookOwner = nullptr;     // the system whose hook Input holds
constexpr int kTapPointer = -1000;   // Tap's presses, apart from the mouse and fingers
constexpr float kCameraDistance = 100;  // screen pixels in front of the canvases

bool Live(const Component* c) { return c && c->isActiveAndEnabled() && !c->isDestroyPending(); }

// The first live handler from `hit` up to its canvas that `wants`.
template <class Wants>
PointerHandler* HandlerFor(GameObject* hit, Wants wants, Component** owner) {
  *owner = nullptr;
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    GameObject& o = t->gameObject();
    for (const auto& c : o.components()) {
      auto* h = ComponentCast<PointerHandler>(c.get());
      if (h && Live(c.get()) && wants(*h)) {
        *owner = c.get();
        return h;
      }
    }
    // Checked after the object's components, so a handler on the canvas object itself still gets
    // its chance.
    if (o.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool TakesPress(const PointerHandler& h) { return h.takesPress(); }
bool TakesDrag(const PointerHandler& h) { return h.takesDrag(); }
}  // namespace

UISystem::UISystem(Scene& scene) : SceneSystem(scene) {
  // Made first, so in the input phase Input's routing runs before this system's step.
  scene.System<InputSystem>();
  g_hookOwner = this;
  Input::SetPointerCapture([this](const PointerEvent& e) { return OnPointer(e); });
  SyncCamera();
}

UISystem::~UISystem() {
  // A system made later takes the hook over; the older one must then leave it in place when it
  // goes.
  if (g_hookOwner == this) {
    Input::SetPointerCapture(nullptr);
    Input::SetTextInputActive(false);
    g_hookOwner = nullptr;
  }
}

Vec2 UISystem::screenSize() const {
  if (const RenderSystem* r = scene().FindSystem<RenderSystem>()) return Vec2(float(r->targetWidth()), float(r->targetHeight()));
  return Input::screenSize();
}

void UISystem::SyncCamera() {
  // Also makes a new camera when the old one has been destroyed.
  if (!_camera) {
    GameObject* o = scene().CreateObject("UICamera");
    o->layer = kLayer;
    Camera* c = o->AddComponent<Camera>();
    c->cullingMask = 1u << kLayer;
    c->depth = 1e9f;  // after every camera of the game
    c->nearClipPlane = 1;
    // Near 1 and far 200 with the camera 100 in front put the canvas plane at z = 0 well inside
    // the range.
    c->farClipPlane = 2 * kCameraDistance;
    c->backgroundColor = Color::Black();
    o->AddComponent<UIOverlayRenderer>(*this);
    _camera = c;
  }
  Camera* c = _camera.get();
  const Vec2 screen = screenSize();
  // World units are screen pixels: the canvases draw at their scale factor.
  c->transform().localPosition = Vec3(screen * 0.5f, -kCameraDistance);
  // The orthographic size is half the height: on a 1080 x 1920 screen the camera sits at (540,
  // 960) with size 960, so one unit covers one pixel.
  c->orthographicSize = screen.y * 0.5f;
  _cameraScreen = screen;
  // Alone, it clears the frame as the render system does for a scene without cameras.
  bool others = false;
  if (const RenderSystem* r = scene().FindSystem<RenderSystem>())
    for (const Camera* cam : r->cameras()) others = others || cam != c;
  c->clearFlags = others ? ClearMode::DepthOnly : ClearMode::SolidColor;
}

void UISystem::Step(float) {
  SyncCamera();
  LayoutAll();
  // A field disabled or hidden while being edited loses the focus before any text reaches it.
  if (InputField* f = _focused.get(); f && !f->isActiveAndEnabled()) SetFocus(nullptr);
  for (const TextEvent& e : Input::textEvents()) {
    // Read again for each event, because handling one may end the edit; the remaining events are
    // then dropped.
    InputField* f = _focused.get();
    if (!f) break;
    f->ProcessEvent(e);
  }
  Input::SetTextInputActive(_focused.get() != nullptr);
}

void UISystem::Register(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) { std::erase(_canvases, &canvas); }

// Sorts the member list in place on each call, so a changed sortingOrder takes effect the next
// time anyone asks.
const std::vector<Canvas*>& UISystem::canvases() {
  // Stable: equal sorting orders keep the order they were enabled in.
  std::stable_sort(_canvases.begin(), _canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return _canvases;
}

void UISystem::LayoutAll() {
  const Vec2 screen = screenSize();
  for (Canvas* c : canvases()) c->Layout(screen);
}

GameObject* UISystem::Raycast(Vec2 screen, Canvas** canvas) {
  const auto& all = canvases();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (GameObject* hit = (*it)->Raycast((*it)->ScreenToCanvas(screen))) {
      if (canvas) *canvas = *it;
      return hit;
    }
  if (canvas) *canvas = nullptr;
  return nullptr;
}

UISystem::Press* UISystem::FindPress(int id) {
  auto it = std::find_if(_presses.begin(), _presses.end(), [id](const Press& p) { return p.id == id; });
  return it == _presses.end() ? nullptr : &*it;
}

void UISystem::SetFocus(InputField* field, bool notify) {
  InputField* old = _focused.get();
  if (old == field) return;
  // Set before the callbacks, so a callback that asks for or changes the focus sees the new state.
  _focused = field;
  Input::SetTextInputActive(field != nullptr);
  if (old && notify) old->OnFocusChanged(false);
  // The old field's callback may have moved the focus elsewhere; the new field is told only if it
  // still has it. notify silences the old field alone.
  if (field && _focused.get() == field) field->OnFocusChanged(true);
}

bool UISystem::OnPointer(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: {
      LayoutAll();
      Canvas* canvas = nullptr;
      GameObject* hit = Raycast(e.position, &canvas);
      Component *pressOwner = nullptr, *dragOwner = nullptr;
      // Press and drag are looked up separately, so a button inside a draggable list can take the
      // press while the list takes the drag.
      PointerHandler* press = HandlerFor(hit, TakesPress, &pressOwner);
      PointerHandler* drag = HandlerFor(hit, TakesDrag, &dragOwner);
      // A press anywhere else, the joystick's included, ends the edit of a text field.
      if (_focused && pressOwner != _focused.get()) SetFocus(nullptr);
      if (!hit) return false;
      const Vec2 at = canvas->ScreenToCanvas(e.position);
      _presses.push_back({e.id, canvas, pressOwner, dragOwner, press, drag, at, at, false});
      const UIPointer pointer{e.id, at, at, {0, 0}, {0, 0}, canvas};
      if (press) press->OnPointerDown(pointer);
      if (drag && Live(dragOwner)) drag->OnInitializeDrag(pointer);
      return true;
    }
    case PointerPhase::Move: {
      Press* p = FindPress(e.id);
      Canvas* canvas = p ? p->canvas.get() : nullptr;
      // The canvas went away during the press: the event is still taken, but no widget hears of
      // it.
      if (!canvas) return true;
      const Vec2 at = canvas->ScreenToCanvas(e.position);
      const UIPointer pointer{e.id, at, p->pressPosition, at - p->lastPosition, {0, 0}, canvas};
      p->lastPosition = at;
      const bool canDrag = p->drag && Live(p->dragOwner.get());
      // Measured from where the press began, not from the last event, so slow movement adds up to
      // a drag. The event that crosses the threshold sends OnBeginDrag and then OnDrag.
      if (!p->dragging && canDrag && glm::length(at - p->pressPosition) >= dragThreshold) {
        p->dragging = true;
        p->drag->OnBeginDrag(pointer);
      }
      if (p->dragging && canDrag) p->drag->OnDrag(pointer);
      return true;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      Press* found = FindPress(e.id);
      if (!found) return true;
      // Copied and erased before any widget is called, so the handlers below run with this press
      // already off the list.
      const Press p = *found;
      _presses.erase(_presses.begin() + (found - _presses.data()));
      Canvas* canvas = p.canvas.get();
      if (!canvas) return true;
      const Vec2 at = canvas->ScreenToCanvas(e.position);
      const UIPointer pointer{e.id, at, p.pressPosition, at - p.lastPosition, {0, 0}, canvas};
      if (p.press && Live(p.pressOwner.get())) {
        p.press->OnPointerUp(pointer);
        // A drag or a cancelled press still gets OnPointerUp, but no click.
        if (e.phase == PointerPhase::Up && !p.dragging) {
          // A click only when it is released over what it pressed.
          LayoutAll();
          Component* under = nullptr;
          HandlerFor(Raycast(e.position), TakesPress, &under);
          if (under == p.pressOwner.get() && Live(under)) p.press->OnPointerClick(pointer);
        }
      }
      // Comes after OnPointerUp, and also on Cancel, so a drag that began is closed while its
      // owner is live.
      if (p.dragging && p.drag && Live(p.dragOwner.get())) p.drag->OnEndDrag(pointer);
      return true;
    }
    case PointerPhase::Scroll: {
      LayoutAll();
      Canvas* canvas = nullptr;
      GameObject* hit = Raycast(e.position, &canvas);
      if (!hit) return false;
      const Vec2 at = canvas->ScreenToCanvas(e.position);
      const UIPointer pointer{e.id, at, at, {0, 0}, e.scroll, canvas};
      // The wheel climbs from the hit object towards its canvas until a handler reports that it
      // used the turn; a child that declines leaves it to the list around it. The event counts as
      // taken even if none does.
      for (Transform* t = &hit->transform(); t; t = t->parent()) {
        bool used = false;
        for (const auto& c : t->gameObject().components())
          if (auto* h = ComponentCast<PointerHandler>(c.get()); h && Live(c.get()) && h->OnScroll(pointer)) {
            used = true;
            break;
          }
        if (used || t->gameObject().GetComponent<Canvas>()) break;
      }
      return true;
    }
  }
  return false;
}

// An inactive match moves the search on to the next canvas.
GameObject* UISystem::Find(std::string_view name) const {
  for (Canvas* c : _canvases)
    if (GameObject* o = c->Find(name); o && o->activeInHierarchy()) return o;
  return nullptr;
}

Vec2 UISystem::ScreenPoint(const RectTransform& rect) const {
  const Canvas* c = rect.canvas();
  return c ? c->CanvasToScreen(rect.LocalToCanvas(rect.rect().center())) : Vec2(0, 0);
}

bool UISystem::Tap(std::string_view name) {
  GameObject* o = Find(name);
  const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
  return rt && Tap(*rt);
}

// Queues a press and a release at the rectangle's centre under one pointer id, so they travel the
// same route as real input. The topmost widget at that point receives them, which may be another
// one. True means only that they were queued.
bool UISystem::Tap(const RectTransform& rect) {
  if (!rect.gameObject().activeInHierarchy() || !rect.canvas()) return false;
  LayoutAll();
  const Vec2 at = ScreenPoint(rect);
  Input::QueuePointer({PointerPhase::Down, kTapPointer, at});
  Input::QueuePointer({PointerPhase::Up, kTapPointer, at});
  return true;
}

void UISystem::Draw(const DrawItem& state, GeometrySink& sink) {
  // Plain panels sample the white patch of the labels' atlas, so they batch with the labels.
  const std::shared_ptr<Font>& font = Font::Default();
  const Texture* solid = font ? font->atlas().get() : nullptr;
  for (Canvas* c : canvases()) {
    // Laid out at the size SyncCamera last gave the camera, so geometry and camera agree even if
    // the screen has changed since.
    c->Layout(_cameraScreen);
    // One per canvas, because scale factors may differ.
    UIGeometry out(&sink, state, c->scaleFactor());
    out.SetSolidTexture(solid);
    c->Draw(out);
  }
  sink.Close();
}
