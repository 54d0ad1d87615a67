// ScrollRect: a scroll list. Dragging or turning the wheel over it moves `content` inside
// `viewport` (put a RectMask on the viewport to clip the rows); the content glides on after a
// flick and, when elastic, may be pulled past its ends and springs back. All motion runs on
// unscaled time, so lists scroll in paused menus too.
//
// - content must be a child of viewport (or of this object, when viewport is none); its
//   anchoredPosition is what scrolling changes. A LayoutGroup with fitContent on the content
//   sizes it to its rows.
// - Normalized positions run 0..1: vertical 1 is the top of the content shown, 0 its bottom;
//   horizontal 0 is its left end.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIRect.h"

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public PointerHandler {
public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;          // none: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;              // seconds to spring most of the way back
  bool inertia = true;
  float decelerationRate = 0.135f;      // part of the speed left after one second of gliding
  float scrollSensitivity = 60;         // canvas units per wheel notch

  UIEvent<Vec2> onValueChanged;         // the normalized position, after every move

  Vec2 velocity() const { return _velocity; }  // canvas units per second
  bool isDragging() const { return _dragging; }
  void StopMovement() { _velocity = {0, 0}; }
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);

  bool takesDrag() const override { return true; }
  void OnInitializeDrag(const UIPointer& pointer) override;
  void OnBeginDrag(const UIPointer& pointer) override;
  void OnDrag(const UIPointer& pointer) override;
  void OnEndDrag(const UIPointer& pointer) override;
  bool OnScroll(const UIPointer& pointer) override;
  void LateUpdate() override;
  void OnDisable() override;

private:
  RectTransform* ContentParent() const;
  UIRect ViewBounds() const;     // in the content's parent space
  UIRect ContentBounds() const;  // same space, at the content's current anchoredPosition
  Vec2 Offset(Vec2 delta) const; // what brings the content back inside when moved by delta
  Vec2 ParentPoint(Vec2 canvasPoint) const;
  void SetContentPosition(Vec2 position);

  bool _dragging = false;
  Vec2 _pointerStart{0, 0};      // content parent space
  Vec2 _contentStart{0, 0};
  Vec2 _velocity{0, 0};
  Vec2 _previous{0, 0};          // content position of the last frame
  bool _hasPrevious = false;
};
