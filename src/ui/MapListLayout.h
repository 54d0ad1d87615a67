// MapListLayout: the widgets of the map list (a panel over the home screen, one slot a map),
// the maps button on the home screen, the map-unlock pop-up and the match's mini-map.
#pragma once

class RectTransform;
class UIManager;

namespace MapListLayout {
void Build(RectTransform& top, RectTransform& home, RectTransform& game, UIManager& hub);
}
