// UIFixture: a scene with one canvas on a render target of a chosen size, stepped frame by
// frame. Presses are given in canvas units and go through Input's routing like a finger's;
// the frame's UI triangles are read back from the draw list (the null backend builds it too).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"

class UIFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Input::Reset();
    render = &scene.System<RenderSystem>();
    render->SetTargetSize(540, 960);  // half the reference canvas: 0.5 pixels per canvas unit
    Input::SetScreenSize({540, 960});
    canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
    ui = &scene.System<UISystem>();
  }
  void TearDown() override { Input::Reset(); }

  RectTransform* root() const { return canvas->rectTransform(); }

  // A fixed-size widget at a canvas position (its centre), with a flat image.
  UIImage* Box(const char* name, Vec2 centre, Vec2 size, RectTransform* parent = nullptr, Color color = Color::White()) {
    RectTransform* rt = (parent ? parent : root())->AddChild(name);
    if (!parent) rt->anchorMin = rt->anchorMax = {0, 0};  // canvas units from the lower left
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    UIImage* image = rt->gameObject().AddComponent<UIImage>();
    image->color = color;
    return image;
  }

  void Step(int frames = 1, float dt = 1 / 60.0f) {
    for (int i = 0; i < frames; ++i) scene.Step(dt);
  }

  Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
  void Down(Vec2 at, int id = 1) { Input::QueuePointer({PointerPhase::Down, id, Screen(at)}); }
  void Move(Vec2 at, int id = 1) { Input::QueuePointer({PointerPhase::Move, id, Screen(at)}); }
  void Up(Vec2 at, int id = 1) { Input::QueuePointer({PointerPhase::Up, id, Screen(at)}); }
  void Wheel(Vec2 at, float notches) {
    PointerEvent e{PointerPhase::Scroll, PointerEvent::kMouse, Screen(at)};
    e.scroll = {0, notches};
    Input::QueuePointer(e);
  }
  void Click(Vec2 at) {
    Down(at);
    Up(at);
    Step();
  }
  // A drag in steps, one frame each, then the release.
  void DragPath(Vec2 from, Vec2 to, int steps) {
    Down(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Move(from + (to - from) * (float(i) / float(steps)));
      Step();
    }
    Up(to);
    Step();
  }

  struct Triangle {
    Vec2 a, b, c;  // canvas units
    uint32_t rgba;
  };
  // The UI triangles of the last frame drawn, in canvas units.
  std::vector<Triangle> DrawnTriangles() const {
    std::vector<Triangle> out;
    const DrawList& list = render->drawList();
    const float k = 1 / canvas->scaleFactor();
    for (const DrawItem& item : list.items) {
      if (item.kind != DrawItemKind::Dynamic) continue;
      for (uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
        auto at = [&](uint32_t n) {
          return list.vertices[item.firstVertex + list.indices[item.firstIndex + i + n]];
        };
        out.push_back({Vec2(at(0).position) * k, Vec2(at(1).position) * k, Vec2(at(2).position) * k, at(0).rgba});
      }
    }
    return out;
  }
  static float Area(const Triangle& t) { return std::abs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y)) * 0.5f; }

  Scene scene;
  RenderSystem* render = nullptr;
  Canvas* canvas = nullptr;
  UISystem* ui = nullptr;
};
