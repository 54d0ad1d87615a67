// OutlineDifference: the ground of one outline that lies outside another (subject minus clip),
// both filled even-odd, either winding, self-crossing allowed.
//
// Used after a return home to take the captured ground away from every other territory. The
// boundaries are walked from crossing to crossing (subject forward while outside the clip,
// clip inside the subject); the pieces come out as closed outlines.
//
// Territories share stretches of boundary all the time (a cut victim keeps the capturer's
// vertices), and shared vertices and edges have no crossing to speak of. The crossings and
// inside tests are therefore decided as if the clip were grown by a tiny margin (1e-4 arena
// units), which makes every contact a plain crossing and counts touching ground as covered (a
// point that still lands exactly on an edge's line counts as on its left, for every test);
// the points written out are the true ones (subject and clip vertices as given, crossings of
// the true edges), so a piece runs exactly along the clip's boundary where it follows it.
//
// Reuses its buffers between calls; one instance per thread.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

class OutlineDifference {
 public:
  enum class Outcome {
    Disjoint,   // no common ground: the subject stands as it was
    Covered,    // the subject lies wholly inside the clip: nothing is left
    Enclosing,  // the clip lies wholly inside the subject (what is left has a hole)
    Pieces,     // the boundaries cross: see PieceCount / Piece
    Failed,     // the walk did not close (logged): treat the subject as untouched
  };

  // `subjectArea` (arena units², when known): pieces adding up to clearly more (1 % and 0.1)
  // are a wrong turn of the walk (outlines folded onto each other in spikes can give one),
  // tried again or refused. (A subject that crosses itself draws a little less than its
  // outline's area, hence the margin.)
  // The same clip subtracted from many subjects in a row is prepared once.
  Outcome Subtract(std::span<const Vec2> subject, std::span<const Vec2> clip, double subjectArea = -1.0);

  size_t PieceCount() const { return _pieceStart.size(); }
  std::span<const Vec2> Piece(size_t k) const;
  double PieceArea(size_t k) const { return _pieceArea[k]; }  // arena units², unsigned
  double PiecesArea() const;                                   // all of them

 private:
  struct DPoint {
    double x, y;
  };
  struct Crossing {
    uint32_t subjectEdge, clipEdge;
    double subjectT, clipT;  // positions along the two edges, 0 … 1
    Vec2 point;
  };

  void GrowClip(std::span<const Vec2> clip, double growth);
  Outcome Run(std::span<const Vec2> subject, std::span<const Vec2> clip, double growth, double subjectArea);
  void FindCrossings(std::span<const Vec2> subject, std::span<const Vec2> clip);
  bool Walk(std::span<const Vec2> subject, std::span<const Vec2> clip);
  static int UntwistLocally(std::vector<Vec2>& outline);
  void ClosePiece(size_t start);
  void FinishLoop(size_t start);

  std::vector<DPoint> _clip, _normals;    // the clip, grown; its edges' outer normals
  double _grownBy = 0.0;
  std::vector<Vec2> _grownFrom;           // the clip _clip was grown from
  std::vector<uint32_t> _near;            // clip edges whose box meets the subject's
  std::vector<uint32_t> _bandStart, _bandEdges, _stamp;
  std::vector<Crossing> _crossings;
  std::vector<uint32_t> _bySubject, _byClip, _posSubject, _posClip;
  std::vector<uint8_t> _subjectLeaves, _clipEnters, _visited;
  std::vector<Vec2> _points;              // pieces, flat
  std::vector<Vec2> _loop, _stack, _untwistedSubject, _untwistedClip;
  std::unordered_map<uint64_t, size_t> _seen;
  std::vector<uint32_t> _pieceStart;
  std::vector<double> _pieceArea;
};
