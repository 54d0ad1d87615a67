// TextMesh: a line or a few lines of text in the world (name labels, floating numbers), laid
// out in the object's xy plane from a Font atlas. The object's position is the anchor point
// of the text's box. Layout is redone only when the text or a layout value changed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

class TextMesh : public Renderer {
public:
  std::string text;                  // UTF-8; '\n' breaks lines
  float characterSize = 1;           // arena units per em (the font's pixel height)
  float lineSpacing = 1;             // times the font's line height
  Color color = Color::White();      // times "_Color"
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  std::shared_ptr<Font> font;        // none: Font::Default()

  Vec2 LocalSize();  // width and height of the text's box, arena units before scaling

  void AppendGeometry(const RenderView& view, const DrawItem& state, GeometrySink& sink) const override;
  const Texture* drawTexture() const override;  // the font's atlas, or none without a font

protected:
  const Material& defaultMaterial() const override;

private:
  struct Quad {
    Vec2 min, max, uvMin, uvMax;  // local units
  };
  const Font* ActiveFont() const;
  void Layout() const;  // refreshes _quads when a layout input changed

  mutable std::vector<Quad> _quads;
  mutable Vec2 _size{0, 0};
  // Inputs of the last layout.
  mutable std::string _laidText;
  mutable const Font* _laidFont = nullptr;
  mutable float _laidSize = -1, _laidSpacing = -1;
  mutable TextAnchor _laidAnchor = TextAnchor::MiddleCenter;
  mutable TextAlignment _laidAlignment = TextAlignment::Center;
};
