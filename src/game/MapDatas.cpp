/*
 * Turns the authored map files into MapDatas records and answers lookups in the sorted map list.
 * LoadAuthored reads the list file and hands each named file to Parse, which checks the outline,
 * fills in defaults and derives the border directions and the framing size. A bad file costs only
 * its own map, with a warning in the log. ListedName and ListedPosition load and sort everything
 * again on each call, so they hold no state but are too costly for use in every frame.
 */
#include "game/MapDatas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Content.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

// Drops the height: the arena's z becomes the y of the 2D point.
std::vector<Vec2> MapDatas::Outline2D() const {
  std::vector<Vec2> out;
  out.reserve(m_Points.size());
  for (const Vec3& p : m_Points) out.emplace_back(p.x, p.z);
  return out;
}

namespace MapFiles {

std::vector<Vec3> BorderDirections(const std::vector<Vec2>& outline) {
  const size_t n = outline.size();
  // The default stays in place for outlines under 3 points and for points whose edges both have no
  // length.
  std::vector<Vec3> dirs(n, Vec3(1, 0, 0));
  if (n < 3) return dirs;
  // Shoelace sum, whose sign gives the winding. The square (0,0), (1,0), (1,1), (0,1) sums to +2,
  // so it runs counter-clockwise.
  double twiceArea = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    twiceArea += double(a.x) * b.y - double(b.x) * a.y;
  }
  // Outward is to the right of travel for a counter-clockwise outline, to the left otherwise.
  const float side = twiceArea >= 0 ? 1.0f : -1.0f;
  // Unit normal of the edge a to b, turned outward by `side`. The square's bottom edge (1,0) gives
  // (0,-1). An edge of no length gives zero, so at a doubled point the neighbouring real edge
  // decides.
  auto edgeNormal = [&](Vec2 a, Vec2 b) {
    const Vec2 e = b - a;
    const float len = std::sqrt(e.x * e.x + e.y * e.y);
    return len > 0 ? Vec2(e.y, -e.x) * (side / len) : Vec2(0, 0);
  };
  for (size_t i = 0; i < n; ++i) {
    const Vec2 prev = outline[(i + n - 1) % n], v = outline[i], next = outline[(i + 1) % n];
    // Unit normals are added, so a long edge weighs no more than a short one. At the square's
    // corner (0,0), (-1,0) + (0,-1) becomes (-0.71,-0.71) and the stored direction (-0.71, 0,
    // 0.71).
    Vec2 normal = edgeNormal(prev, v) + edgeNormal(v, next);
    float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    if (len < 1e-6f) {  // a spike folding back on itself: the outgoing edge decides
      normal = edgeNormal(v, next);
      len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
    }
    // Skips the division by zero and keeps the default direction.
    if (len < 1e-6f) continue;
    normal /= len;
    // (−sin α, cos α) = normal  ⇔  (cos α, sin α) = (normal.y, −normal.x)
    dirs[i] = Vec3(normal.y, 0, -normal.x);
  }
  return dirs;
}

bool Parse(std::string_view text, std::string_view source, MapDatas& out) {
  auto fail = [&](std::string_view why) {
    Log::Warning("MAPS", std::string(source) + ": " + std::string(why) + ", map skipped");
    return false;
  };
  const std::optional<Json> doc = ParseJson(text);
  if (!doc || !doc->is_object()) return fail("not a JSON object");
  const Json& j = *doc;
  const Json* points = j.contains("points") ? &j["points"] : nullptr;
  if (!points || !points->is_array() || points->size() < 3) return fail("fewer than 3 points");
  // Built in a local record and moved to `out` only at the end, so a failed parse leaves the
  // caller's record untouched.
  MapDatas m;
  std::vector<Vec2> outline;
  outline.reserve(points->size());
  for (const Json& p : *points) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return fail("a point is not two numbers");
    const float x = p[0].get<float>(), z = p[1].get<float>();
    if (!std::isfinite(x) || !std::isfinite(z)) return fail("a point is not finite");
    outline.emplace_back(x, z);
  }
  // A map without a name is listed under its file path.
  m.name = j.value("name", std::string(source));
  // A missing or non-integer order becomes -1, which sorts ahead of maps numbered from 0.
  m.m_Order = j.contains("order") && j["order"].is_number_integer() ? j["order"].get<int>() : -1;
  m.m_PlayerCount = j.contains("playerCount") && j["playerCount"].is_number_integer() ? j["playerCount"].get<int>() : 20;
  if (m.m_PlayerCount < 2) return fail("fewer than 2 participants");
  m.m_ScaleFactor = j.contains("scaleFactor") && j["scaleFactor"].is_number() ? j["scaleFactor"].get<float>() : 1.0f;
  float extent = 0;
  for (const Vec2& v : outline) {
    m.m_Points.emplace_back(v.x, 0, v.y);
    extent = std::max({extent, std::abs(v.x), std::abs(v.y)});
  }
  m.m_PointCount = int(m.m_Points.size());
  m.m_Directions = BorderDirections(outline);
  // The extent is the largest distance from the origin along either axis, not the outline's width;
  // 10% is added as a margin, so 50 gives 55.
  m.m_ScreenSize = extent * 1.1f;
  out = std::move(m);
  return true;
}

std::vector<MapDatas> LoadAuthored() {
  std::vector<MapDatas> maps;
  const std::optional<std::string_view> list = ContentFile("maps/maps.json");
  const std::optional<Json> doc = list ? ParseJson(*list) : std::nullopt;
  if (!doc || !doc->is_object() || !doc->contains("maps") || !(*doc)["maps"].is_array()) {
    Log::Warning("MAPS", "maps/maps.json is missing or not a list of files: no maps");
    return maps;
  }
  for (const Json& name : (*doc)["maps"]) {
    // Entries that are not strings are passed over without a log line.
    if (!name.is_string()) continue;
    const std::string path = "maps/" + name.get<std::string>();
    const std::optional<std::string_view> text = ContentFile(path);
    if (!text) {
      Log::Warning("MAPS", path + " is listed but missing, map skipped");
      continue;
    }
    MapDatas m;
    if (Parse(*text, path, m)) maps.push_back(std::move(m));
  }
  return maps;
}

void SortForList(std::vector<MapDatas>& maps) {
  std::stable_sort(maps.begin(), maps.end(), [](const MapDatas& a, const MapDatas& b) { return a.m_Order < b.m_Order; });
}

namespace {
std::vector<MapDatas> Listed() {
  std::vector<MapDatas> maps = LoadAuthored();
  SortForList(maps);
  return maps;
}
}  // namespace

std::string ListedName(int n) {
  const std::vector<MapDatas> maps = Listed();
  return n >= 1 && n <= int(maps.size()) ? maps[size_t(n - 1)].name : std::string();
}

// Counts from 1, unlike MapsManager's level index, which counts from 0. Of two maps with the same
// name the first is found.
int ListedPosition(std::string_view name) {
  const std::vector<MapDatas> maps = Listed();
  for (size_t i = 0; i < maps.size(); ++i)
    if (maps[i].name == name) return int(i) + 1;
  return 0;
}
}  // namespace MapFiles
