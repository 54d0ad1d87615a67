// MapDatas: one authored map — its outline, the participants wanted while it is played and the
// values the map list sets each time it is shown. Records are read from content/maps/ (one
// JSON file a map, listed in content/maps/maps.json); the outward border directions are
// computed from the outline, never typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "match/Playground.h"
#include "platform/core/Math.h"

struct MapDatas {
  std::string name;              // shown in the map list
  int m_Order = -1;              // sort key; also names the map's screenshot file
  int m_PlayerCount = 20;        // participants wanted while this map is played
  float m_ScaleFactor = 1;
  int m_PointCount = 0;
  std::vector<Vec3> m_Points;      // the outline: (x, z) of each point, arena units
  std::vector<Vec3> m_Directions;  // one a point; the border lies 1 unit out, see BorderDirections
  float m_ScreenSize = 0;          // size that frames the whole map, arena units
  bool m_Unlocked = false;         // set by the map list each time it is shown
  float m_UnlockValue = 0;         // percent needed on the map before; set by the map list

  MapOutline Outline() const { return {m_Points, m_Directions, m_ScaleFactor}; }
  std::vector<Vec2> Outline2D() const;
};

namespace MapFiles {
// One record from the text of a map file; false (with a "MAPS" log line naming `source`) for a
// file that is not a map: not JSON, fewer than 3 points, a point that is not two numbers.
bool Parse(std::string_view text, std::string_view source, MapDatas& out);
// Every map listed in content/maps/maps.json, in file order; unreadable ones skipped.
std::vector<MapDatas> LoadAuthored();
// Sorts maps into the map list's order (by m_Order; equal orders keep their file order).
void SortForList(std::vector<MapDatas>& maps);
// The name of the n-th map of the list (1 = the first), empty for 0 or a number past the end;
// and back: the position of the map named `name`, 0 when there is none.
std::string ListedName(int n);
int ListedPosition(std::string_view name);
// For each outline point a direction d such that the arena's border point v + (−sin α, cos α),
// α = atan2(d.z, d.x), lies one unit out along the outline's outward normal at v, whichever
// way the outline winds.
std::vector<Vec3> BorderDirections(const std::vector<Vec2>& outline);
}  // namespace MapFiles
