// Sprites: the game's procedural pictures, painted into textures on first use and shared:
// rank medals for the name labels, emoji faces, soft particle shapes and territory patterns.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/core/Math.h"

class Texture;

enum class EmojiKind { Star, Laugh, Angry, Cool, Love, Wink, Shock, Cry, Sleepy, Skull, Devil, Party, Count };
const char* EmojiName(EmojiKind kind);  // "star", "laugh" ...: the catalogue names "emoji_" + it

namespace Sprites {
// A medal on its ribbon in greys, to be tinted (gold, silver, bronze) with its number drawn
// over it: one texture for the three ranks, so every medal on screen shares one draw call.
std::shared_ptr<Texture> Medal();
std::shared_ptr<Texture> Emoji(EmojiKind kind);
// Every emoji face on one texture, kEmojiAtlasColumns a row, so the faces over all the
// participants share one draw call; EmojiCell gives a face's part (fractions, v down).
constexpr int kEmojiAtlasColumns = 4;
std::shared_ptr<Texture> EmojiAtlas();
void EmojiCell(EmojiKind kind, Vec2& uvMin, Vec2& uvMax);
std::shared_ptr<Texture> Puff();                // a soft round blot, brightest in the middle
std::shared_ptr<Texture> Chip();                // a small square with soft edges
std::shared_ptr<Texture> Spark();               // a four-pointed glint
// A territory pattern ("stripes", "checks", ... PatternNames) in `second` over `first`, a
// repeating texture of 16 x 16 tiles; none for an unknown name. A new texture each call.
std::shared_ptr<Texture> Pattern(const std::string& kind, Color first, Color second);
std::span<const char* const> PatternNames();
}  // namespace Sprites
