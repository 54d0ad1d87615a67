// UISystem: runs the scene's canvases. Made by the first Canvas; steps at the start of each
// frame, right after Input's routing.
//
// - Pointers: it installs Input's capture hook. A press goes to the topmost live graphic that
//   takes pointers, over every canvas (highest sortingOrder first); the UI then keeps that
//   press, its moves and its release. A press on no such graphic goes to the joystick.
// - Drawing: a camera of its own ("UICamera", on layer 31, drawn after every other camera,
//   clearing only depth) draws the canvases over the frame in screen pixels, so window
//   frames and RenderToImage captures both show the UI; a capture of one camera does not.
//   Captures of another aspect than the render target show the UI laid out for the target.
// - Text: the focused input field gets the frame's typed text; while one has focus, Input is
//   asked for text input (a phone shows its keyboard).
// - Test automation: Find and Tap reach widgets by name through the same routing as fingers.
#pragma once

#include <string_view>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneSystem.h"

class Camera;
class Canvas;
class GameObject;
class GeometrySink;
class InputField;
class PointerHandler;
class RectTransform;
struct DrawItem;

class UISystem : public SceneSystem {
public:
  static constexpr SystemPhase kPhase = SystemPhase::Input;
  static constexpr int kLayer = 31;  // the UI camera's layer: keep other renderers off it
  explicit UISystem(Scene& scene);
  ~UISystem() override;

  float dragThreshold = 10;  // canvas units a press moves before it becomes a drag

  void Step(float deltaTime) override;

  // Pointer routing: Input's capture hook. True when a widget took a press.
  bool OnPointer(const PointerEvent& event);
  GameObject* Raycast(Vec2 screenPixels, Canvas** canvas = nullptr);  // topmost, after a layout

  // Focus of text entry.
  InputField* focused() const { return _focused.get(); }
  // None: the focused field ends its edit (onEndEdit unless `notify` is off).
  void SetFocus(InputField* field, bool notify = true);

  // Canvases, in drawing order.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  const std::vector<Canvas*>& canvases();
  void LayoutAll();           // every canvas for the current screen size
  Vec2 screenSize() const;    // pixels: the render target's size

  // Test automation.
  GameObject* Find(std::string_view name) const;  // an active widget of any live canvas
  Vec2 ScreenPoint(const RectTransform& rect) const;  // pixels at its centre, last layout
  bool Tap(std::string_view name);  // queues a press and release at its centre; false when not shown
  bool Tap(const RectTransform& rect);

  // Drawing, by the UI camera's renderer.
  Camera* camera() const { return _camera.get(); }
  void Draw(const DrawItem& state, GeometrySink& sink);

private:
  struct Press {
    int id;
    Ref<Canvas> canvas;
    Ref<Component> pressOwner, dragOwner;  // alive checks for the handlers below
    PointerHandler* press = nullptr;
    PointerHandler* drag = nullptr;
    Vec2 pressPosition, lastPosition;    // canvas units
    bool dragging = false;
  };
  void SyncCamera();
  Press* FindPress(int id);

  std::vector<Canvas*> _canvases;
  bool _sorted = true;
  std::vector<Press> _presses;
  Ref<InputField> _focused;
  Ref<Camera> _camera;
  Vec2 _cameraScreen{0, 0};  // the screen size the camera is set for
};
