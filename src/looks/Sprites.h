// Sprites: the game's procedural pictures, painted into textures on first use and shared:
// rank medals for the name labels, emoji faces, and soft particle shapes.
#pragma once

#include <memory>

class Texture;

enum class EmojiKind { Star, Laugh, Angry, Cool, Count };

namespace Sprites {
// A medal on its ribbon in greys, to be tinted (gold, silver, bronze) with its number drawn
// over it: one texture for the three ranks, so every medal on screen shares one draw call.
std::shared_ptr<Texture> Medal();
std::shared_ptr<Texture> Emoji(EmojiKind kind);
std::shared_ptr<Texture> Puff();                // a soft round blot, brightest in the middle
std::shared_ptr<Texture> Chip();                // a small square with soft edges
std::shared_ptr<Texture> Spark();               // a four-pointed glint
}  // namespace Sprites
