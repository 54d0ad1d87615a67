// EarClipper: ear-clipping triangulation of one outline, fast on outlines of thousands of
// vertices and safe on the self-touching and twisted outlines that captures and cuts make.
//
// Triangles are index triples into the outline, each counter-clockwise in the xy plane
// (positive signed area) whatever the outline's winding. Only reflex vertices can lie inside
// a candidate ear of a simple outline, so they alone go into a uniform grid that the ear test
// reads; the grid is built again each time the outline has halved. Ears are taken every other
// vertex round the outline, which keeps triangles short and the grid lookups small.
//
// Outlines that are not simple. Bowtie joints (two neighbours swapped) are put back in order
// first. When the plain pass runs out of ears, or its triangles cover more than the outline's
// signed area, the outline crosses or touches itself: a second pass undoes the crossings (2-opt
// moves, which keep the vertices, so a twisted outline is filled lobe by lobe), watches the
// points the outline passes twice (so no ear reaches into a hole pinched off there), and when
// a round finds no ear lets vertices that only touch the ear pass, then reads the rest with
// the other winding, and last clips a vertex regardless.
//
// Buffers are kept between calls; one clipper per thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

class EarClipper {
 public:
  // Appends the triangles of `outline` to `triangles` (fewer than 3 vertices: none). Returns
  // the number of triangles appended: n − 2 for a simple outline without repeated points.
  // An outline with a non-finite point, or whose extent or area overflows a float, has none.
  size_t Triangulate(std::span<const Vec2> outline, std::vector<uint32_t>& triangles);

 private:
  int Setup(std::span<const Vec2> outline);  // working list; returns the vertices left in it
  bool Clip(int remaining, std::vector<uint32_t>& triangles, bool giveUp);  // false: gave up
  int Untangle(int remaining);                // undoes crossings; returns the moves made
  int MarkPinches();                          // flags repeated positions; returns how many
  void ReverseChain(int b, int c);
  bool IsEar(int p, int v, int n, bool touchingAllowed) const;
  bool PinchEntersEar(int r, Vec2 a, Vec2 b, Vec2 c) const;
  void Remove(int v);
  void Refresh(int v);  // convex/reflex state of a vertex whose neighbours changed
  void BuildGrid();
  // v clamped to [0, cells - 1] before it becomes an int (a NaN gives 0): converting a float
  // out of int's range is undefined.
  static int ToCell(float v, int cells) {
    if (!(v > 0.0f)) return 0;
    return v >= float(cells - 1) ? cells - 1 : int(v);
  }
  size_t CellOf(Vec2 q) const {
    const int cx = ToCell((q.x - _gridMin.x) * _invCell, _gridW);
    const int cy = ToCell((q.y - _gridMin.y) * _invCell, _gridH);
    return size_t(cy) * size_t(_gridW) + size_t(cx);
  }
  void UntwistJoints(int remaining);
  void Flip();           // mirrors y: the remaining outline is then read with the other winding
  float Turn(int a, int b, int c) const;

  struct GridPoint {
    float x, y;
    int index;
  };

  std::vector<Vec2> _pts;             // working copy; y mirrored while `_mirrored`
  std::vector<int> _prev, _next;      // the remaining outline; −1 once clipped
  std::vector<uint8_t> _reflex;       // turns right (or straight) in the working winding
  std::vector<uint8_t> _pinch;        // the outline passes this position more than once
  std::vector<int> _extraReflex;      // vertices that turned reflex after the grid was built
  std::vector<uint32_t> _cellStart;   // grid cells: reflex and pinch vertices, with positions
  std::vector<GridPoint> _gridPoints;
  std::vector<uint32_t> _edgeStart, _edgeItems;  // edges by cell, while untangling
  std::vector<int> _order;            // scratch vertex lists
  std::vector<uint32_t> _cellIds;
  Vec2 _gridMin{0.0f};
  float _invCell = 1.0f;
  int _gridW = 1, _gridH = 1;
  int _reflexCount = 0;
  double _signedArea2 = 0.0;     // of the outline as given, doubled
  bool _mirrored = false;
  bool _anyPinch = false;
  bool _firstPassFinished = false;
};
