// GalleryLayout: the gallery of end-of-match photographs (on the hub's top layer, over home)
// and the home screen's button that opens it. Widget names: "GalleryButton" (home),
// "Pokedex" (the panel), "PokedexContent" (a scrolling grid, newest first), slots "PokedexSlot"
// each with its picture "Photo" and, when the match's replay is still kept, "SlotWatchReplay";
// "GalleryClose".
#pragma once

class RectTransform;
class UIManager;

namespace GalleryLayout {
constexpr float kCell = 320;  // canvas units: one photograph's slot is square
void Build(RectTransform& top, RectTransform& home, UIManager& hub);
}  // namespace GalleryLayout
