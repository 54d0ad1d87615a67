// Canvas: the root of a screen-space widget tree, drawn over every camera of the scene.
//
// The tree is laid out on a canvas of the reference resolution (1080 x 1920, portrait) scaled
// to the window. The scale keeps the whole reference canvas in view: windows taller than
// 9:16 (phones) match its width and give the extra height to the canvas, wider ones
// (desktop windows) match its height and give it extra width. Anchored widgets follow the
// edges they are anchored to; the canvas is size() canvas units, origin at the lower left.
//
// - Put it on a root object; its RectTransform (added when missing) spans the canvas. Every
//   object under it needs a RectTransform (RectTransform::AddChild makes such children).
// - Canvases draw in increasing sortingOrder (equal: the order they were enabled), so a
//   higher one lies on top and is the first to get presses.
// - Whole screens show and hide with GameObject::SetActive; inactive widgets are neither drawn
//   nor pressed.
#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

class GameObject;
class RectTransform;
class UIGeometry;

class Canvas : public Component {
public:
  Vec2 referenceResolution{1080, 1920};  // canvas units the layout is authored in
  int sortingOrder = 0;

  float scaleFactor() const { return _scale; }  // screen pixels per canvas unit
  Vec2 size() const { return _size; }           // canvas units
  Vec2 screenSize() const { return _screen; }   // pixels
  RectTransform* rectTransform() const;

  // Lays the tree out for a screen of `pixels` (the UI does this every frame for the render
  // target); tests call it to read rectangles at a given window size.
  void Layout(Vec2 pixels);
  void Layout();  // again, for the last screen size

  Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / _scale; }
  Vec2 CanvasToScreen(Vec2 point) const { return point * _scale; }

  // The first object of that name in its tree, depth first, inactive ones included.
  GameObject* Find(std::string_view name) const;
  template <class T> T* Find(std::string_view name) const;

  // The object of the topmost live graphic that takes pointers at a canvas point, or none.
  GameObject* Raycast(Vec2 canvasPoint) const;
  void Draw(UIGeometry& out) const;  // its live graphics, back to front, masks applied

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  static void LayoutChildren(RectTransform& rect);  // places them, then theirs

  float _scale = 1;
  Vec2 _size{1080, 1920};
  Vec2 _screen{540, 960};
};

#include "platform/scene/GameObject.h"

template <class T> T* Canvas::Find(std::string_view name) const {
  GameObject* o = Find(name);
  return o ? o->GetComponent<T>() : nullptr;
}
