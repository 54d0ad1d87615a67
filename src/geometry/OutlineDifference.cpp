#include "geometry/OutlineDifference.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace {
// How far the clip is thought grown (arena units): far above float rounding of arena
// coordinates (≈1e-5), far below anything a player sees. A walk that does not close is tried
// again with the next one.
constexpr double kGrowths[] = {1.0e-4, 1.7e-4, 0.6e-4};
// Consecutive points of a piece closer than this are one point (squared arena units).
constexpr double kMergeSq = 1e-9;

template <class P, class Q, class R>
double Orient(const P& a, const Q& b, const R& c) {
  return (double(b.x) - double(a.x)) * (double(c.y) - double(a.y)) -
         (double(b.y) - double(a.y)) * (double(c.x) - double(a.x));
}

// A point exactly on an edge's line counts as on its left. The grown clip can still put a
// vertex exactly on a subject edge (grown along that edge's own line) or a subject vertex on a
// clip edge; deciding each such point once, the same way for both edges that meet there and for
// the inside tests, keeps the count of crossings even.
bool LeftOf(double orientation) { return orientation >= 0.0; }

// Even-odd test towards +x with the edges' y ranges half open, decided by orientation so that
// it agrees with the crossing tests.
template <class P, class Pt>
bool InsideEvenOdd(std::span<const P> outline, const Pt& p) {
  const double py = double(p.y);
  bool inside = false;
  const size_t n = outline.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const P& a = outline[j];
    const P& b = outline[i];
    const bool aAbove = double(a.y) > py, bAbove = double(b.y) > py;
    if (aAbove == bAbove) continue;
    const bool left = LeftOf(Orient(a, b, p));
    if (bAbove == left) inside = !inside;
  }
  return inside;
}

bool NearSq(Vec2 a, Vec2 b) {
  const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
  return dx * dx + dy * dy < kMergeSq;
}
}  // namespace

int OutlineDifference::UntwistLocally(std::vector<Vec2>& outline) {
  // An edge crossing one of the next few replaces the points between them by the crossing.
  constexpr size_t kReach = 8;
  int removed = 0;
  for (bool again = true; again && outline.size() > kReach + 3;) {
    again = false;
    const size_t n = outline.size();
    for (size_t i = 0; i < n && !again; ++i) {
      const Vec2 a = outline[i], b = outline[(i + 1) % n];
      for (size_t d = 2; d <= kReach && !again; ++d) {
        const size_t j = (i + d) % n;
        const Vec2 c = outline[j], e = outline[(j + 1) % n];
        const double d1 = Orient(a, b, c), d2 = Orient(a, b, e), d3 = Orient(c, e, a), d4 = Orient(c, e, b);
        if (!((d1 > 0) != (d2 > 0) && d1 != 0 && d2 != 0 && (d3 > 0) != (d4 > 0) && d3 != 0 && d4 != 0)) continue;
        const double t = d3 / (d3 - d4);
        const Vec2 x(float(a.x + (b.x - a.x) * t), float(a.y + (b.y - a.y) * t));
        // Points i + 1 … j go, x takes their place.
        std::vector<Vec2> kept;
        kept.reserve(n);
        for (size_t r = 0; r < n; ++r) {
          const size_t k = (j + 1 + r) % n;  // from j + 1 round to i
          kept.push_back(outline[k]);
          if (k == i) break;
        }
        kept.push_back(x);
        outline.swap(kept);
        ++removed;
        again = true;
      }
    }
  }
  return removed;
}

double OutlineDifference::PiecesArea() const {
  double sum = 0.0;
  for (double a : _pieceArea) sum += a;
  return sum;
}

std::span<const Vec2> OutlineDifference::Piece(size_t k) const {
  const size_t end = k + 1 < _pieceStart.size() ? _pieceStart[k + 1] : _points.size();
  return {_points.data() + _pieceStart[k], end - _pieceStart[k]};
}

OutlineDifference::Outcome OutlineDifference::Subtract(std::span<const Vec2> subject, std::span<const Vec2> clip,
                                                       double subjectArea) {
  for (double g : kGrowths) {
    const Outcome o = Run(subject, clip, g, subjectArea);
    if (o != Outcome::Failed) return o;
  }
  // Two crossings a hair apart inside a tiny twist (a capture's join can leave one) may come
  // out in the wrong order: take the twists out of both and try again. The boundaries do meet
  // (every failed walk had crossings): untwisted outlines that no longer meet at all lost
  // the twist where they did, and are no answer.
  _untwistedSubject.assign(subject.begin(), subject.end());
  _untwistedClip.assign(clip.begin(), clip.end());
  if (UntwistLocally(_untwistedSubject) + UntwistLocally(_untwistedClip) > 0) {
    for (double g : kGrowths) {
      const Outcome o = Run(_untwistedSubject, _untwistedClip, g, subjectArea);
      if (o != Outcome::Failed && !_crossings.empty()) return o;
    }
  }
  Log::Warning("ZONE", "difference of outlines of " + std::to_string(subject.size()) + " and " +
                           std::to_string(clip.size()) + " points did not close; outline left as it was");
  _points.clear();
  _pieceStart.clear();
  _pieceArea.clear();
  return Outcome::Failed;
}

void OutlineDifference::FindCrossings(std::span<const Vec2> subject, std::span<const Vec2> clip) {
  _crossings.clear();
  const size_t nS = subject.size(), nC = clip.size();
  double loX = subject[0].x, hiX = loX, loY = subject[0].y, hiY = loY;
  for (const Vec2& p : subject) {
    loX = std::min(loX, double(p.x));
    hiX = std::max(hiX, double(p.x));
    loY = std::min(loY, double(p.y));
    hiY = std::max(hiY, double(p.y));
  }
  double cLoX = _clip[0].x, cHiX = cLoX, cLoY = _clip[0].y, cHiY = cLoY;
  _near.clear();
  for (size_t j = 0; j < nC; ++j) {
    const DPoint a = _clip[j], b = _clip[(j + 1) % nC];
    cLoX = std::min(cLoX, a.x);
    cHiX = std::max(cHiX, a.x);
    cLoY = std::min(cLoY, a.y);
    cHiY = std::max(cHiY, a.y);
    if (std::max(a.x, b.x) < loX || std::min(a.x, b.x) > hiX || std::max(a.y, b.y) < loY || std::min(a.y, b.y) > hiY)
      continue;
    _near.push_back(uint32_t(j));
  }
  if (_near.empty()) return;

  // The nearby clip edges in horizontal bands over the subject's box.
  const size_t bands = std::clamp<size_t>(_near.size() / 2, 1, 1024);
  const double height = hiY - loY;
  const double perBand = height > 0.0 ? double(bands) / height : 0.0;
  auto bandOf = [&](double y) {
    const double b = (y - loY) * perBand;
    if (!(b > 0.0)) return size_t(0);
    // A clip edge can reach far past the subject's box: clamp before converting.
    return b < double(bands - 1) ? size_t(b) : bands - 1;
  };
  _bandStart.assign(bands + 1, 0);
  for (uint32_t j : _near) {
    const DPoint a = _clip[j], b = _clip[(j + 1) % nC];
    for (size_t k = bandOf(std::min(a.y, b.y)), e = bandOf(std::max(a.y, b.y)); k <= e; ++k) ++_bandStart[k + 1];
  }
  for (size_t k = 0; k < bands; ++k) _bandStart[k + 1] += _bandStart[k];
  _bandEdges.resize(_bandStart[bands]);
  {
    std::vector<uint32_t>& fill = _stamp;
    fill.assign(_bandStart.begin(), _bandStart.end() - 1);
    for (uint32_t j : _near) {
      const DPoint a = _clip[j], b = _clip[(j + 1) % nC];
      for (size_t k = bandOf(std::min(a.y, b.y)), e = bandOf(std::max(a.y, b.y)); k <= e; ++k) _bandEdges[fill[k]++] = j;
    }
  }
  _stamp.assign(nC, 0);

  for (size_t i = 0; i < nS; ++i) {
    const Vec2 p = subject[i], q = subject[(i + 1) % nS];
    const double eLoX = std::min(p.x, q.x), eHiX = std::max(p.x, q.x);
    const double eLoY = std::min(p.y, q.y), eHiY = std::max(p.y, q.y);
    if (eHiX < cLoX || eLoX > cHiX || eHiY < cLoY || eLoY > cHiY) continue;
    const uint32_t mark = uint32_t(i + 1);
    for (size_t k = bandOf(eLoY), e = bandOf(eHiY); k <= e; ++k) {
      for (uint32_t s = _bandStart[k]; s < _bandStart[k + 1]; ++s) {
        const uint32_t j = _bandEdges[s];
        if (_stamp[j] == mark) continue;
        _stamp[j] = mark;
        const DPoint a = _clip[j], b = _clip[(j + 1) % nC];
        if (std::max(a.x, b.x) < eLoX || std::min(a.x, b.x) > eHiX || std::max(a.y, b.y) < eLoY ||
            std::min(a.y, b.y) > eHiY)
          continue;
        const double d1 = Orient(p, q, a), d2 = Orient(p, q, b);
        if (LeftOf(d1) == LeftOf(d2)) continue;
        const double d3 = Orient(a, b, p), d4 = Orient(a, b, q);
        if (LeftOf(d3) == LeftOf(d4)) continue;
        Crossing c;
        c.subjectEdge = uint32_t(i);
        c.clipEdge = j;
        c.subjectT = d3 / (d3 - d4);
        c.clipT = d1 / (d1 - d2);
        // Where the true edges meet; the moved clip only decided that they do.
        const double px = p.x, py = p.y, rx = double(q.x) - px, ry = double(q.y) - py;
        const Vec2 a0 = clip[j], b0 = clip[(j + 1) % nC];
        const double sx = double(b0.x) - a0.x, sy = double(b0.y) - a0.y;
        const double den = rx * sy - ry * sx;
        double t = c.subjectT;
        if (den != 0.0) {
          const double tt = ((double(a0.x) - px) * sy - (double(a0.y) - py) * sx) / den;
          const double moved = std::fabs(tt - c.subjectT) * std::sqrt(rx * rx + ry * ry);
          if (tt >= 0.0 && tt <= 1.0 && moved < 1e-3) t = tt;
        }
        c.point = Vec2(float(px + rx * t), float(py + ry * t));
        _crossings.push_back(c);
      }
    }
  }
}

void OutlineDifference::GrowClip(std::span<const Vec2> clip, double growth) {
  // One capture is taken from many territories: the grown clip of the last call serves again
  // for the same outline and growth.
  if (growth == _grownBy && clip.size() == _grownFrom.size() && !clip.empty() &&
      std::memcmp(clip.data(), _grownFrom.data(), clip.size() * sizeof(Vec2)) == 0)
    return;
  _grownBy = growth;
  _grownFrom.assign(clip.begin(), clip.end());
  // Every vertex moves outwards by `growth` along the mean of its two edges' outer normals;
  // a vertex where the outline turns back moves out past the tip and to one side.
  const size_t n = clip.size();
  double twice = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = clip[i], b = clip[(i + 1) % n];
    twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  const double side = twice >= 0.0 ? 1.0 : -1.0;
  _normals.resize(n);
  DPoint last{0.0, 0.0};
  for (size_t pass = 0; pass < 2; ++pass)  // a zero-length edge takes the normal of the one before
    for (size_t i = 0; i < n; ++i) {
      const double dx = double(clip[(i + 1) % n].x) - clip[i].x, dy = double(clip[(i + 1) % n].y) - clip[i].y;
      const double len = std::sqrt(dx * dx + dy * dy);
      if (len > 0.0) last = {side * dy / len, -side * dx / len};
      _normals[i] = last;
    }
  _clip.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const DPoint a = _normals[(i + n - 1) % n], b = _normals[i];
    double mx = a.x + b.x, my = a.y + b.y;
    double len = std::sqrt(mx * mx + my * my);
    if (len < 1e-6) {  // folds back: out past the tip, off the line of the fold
      mx = a.x - a.y * side;
      my = a.y + a.x * side;
      len = std::sqrt(mx * mx + my * my);
    }
    const double k = len > 0.0 ? growth / len : 0.0;
    _clip[i] = {double(clip[i].x) + mx * k, double(clip[i].y) + my * k};
  }
}

OutlineDifference::Outcome OutlineDifference::Run(std::span<const Vec2> subject, std::span<const Vec2> clip,
                                                  double growth, double subjectArea) {
  _points.clear();
  _pieceStart.clear();
  _pieceArea.clear();
  const size_t nS = subject.size(), nC = clip.size();
  if (nS < 3 || nC < 3) return Outcome::Disjoint;
  GrowClip(clip, growth);
  const std::span<const DPoint> moved(_clip);

  FindCrossings(subject, clip);
  const bool subjectInside = InsideEvenOdd(moved, subject[0]);
  const size_t k = _crossings.size();
  if (k == 0) {
    if (subjectInside) return Outcome::Covered;
    return InsideEvenOdd(subject, moved[0]) ? Outcome::Enclosing : Outcome::Disjoint;
  }
  if (k % 2 != 0) return Outcome::Failed;

  // The crossings in order along each boundary.
  auto order = [&](std::vector<uint32_t>& by, std::vector<uint32_t>& pos, bool alongSubject) {
    by.resize(k);
    for (size_t i = 0; i < k; ++i) by[i] = uint32_t(i);
    std::sort(by.begin(), by.end(), [&](uint32_t a, uint32_t b) {
      const Crossing &ca = _crossings[a], &cb = _crossings[b];
      if (alongSubject)
        return ca.subjectEdge != cb.subjectEdge ? ca.subjectEdge < cb.subjectEdge : ca.subjectT < cb.subjectT;
      return ca.clipEdge != cb.clipEdge ? ca.clipEdge < cb.clipEdge : ca.clipT < cb.clipT;
    });
    pos.resize(k);
    for (size_t i = 0; i < k; ++i) pos[by[i]] = uint32_t(i);
  };
  order(_bySubject, _posSubject, true);
  order(_byClip, _posClip, false);

  // Inside or outside between crossings, from one inside test per boundary; a second test
  // further on must agree with the count of crossings in between.
  const bool clipInside = InsideEvenOdd(subject, moved[0]);
  {
    const size_t m = nS / 2;
    size_t before = 0;
    while (before < k && _crossings[_bySubject[before]].subjectEdge < m) ++before;
    if (InsideEvenOdd(moved, subject[m]) != (subjectInside != (before % 2 == 1))) return Outcome::Failed;
    const size_t mc = nC / 2;
    size_t beforeC = 0;
    while (beforeC < k && _crossings[_byClip[beforeC]].clipEdge < mc) ++beforeC;
    if (InsideEvenOdd(subject, moved[mc]) != (clipInside != (beforeC % 2 == 1))) return Outcome::Failed;
  }
  _subjectLeaves.resize(k);
  _clipEnters.resize(k);
  bool in = subjectInside;
  for (size_t i = 0; i < k; ++i) {
    _subjectLeaves[_bySubject[i]] = in;
    in = !in;
  }
  in = clipInside;
  for (size_t i = 0; i < k; ++i) {
    _clipEnters[_byClip[i]] = !in;
    in = !in;
  }
  if (!Walk(subject, clip)) return Outcome::Failed;
  if (subjectArea >= 0.0 && PiecesArea() > subjectArea * 1.01 + 0.1) return Outcome::Failed;
  return PieceCount() == 0 ? Outcome::Covered : Outcome::Pieces;
}

bool OutlineDifference::Walk(std::span<const Vec2> subject, std::span<const Vec2> clip) {
  // From crossing to crossing: along the subject the way that lies outside the clip, along the
  // clip the way that lies inside the subject. Where both run the same way round this is
  // always forwards on the subject; self-crossing outlines may need either way on either.
  const size_t k = _crossings.size(), nS = subject.size(), nC = clip.size();
  _visited.assign(k, 0);
  const size_t budget = 2 * (nS + nC + 2 * k) + 16;
  size_t written = 0;
  // Vertices between crossing a and its neighbour b along one outline, either way.
  auto between = [&](std::span<const Vec2> outline, uint32_t ea, double ta, uint32_t eb, double tb, bool forward) {
    const size_t n = outline.size();
    if (forward) {
      size_t count = (eb + n - ea) % n;
      if (count == 0 && !(tb > ta)) count = n;
      for (size_t r = 1; r <= count; ++r) _points.push_back(outline[(ea + r) % n]);
      written += count;
    } else {
      size_t count = (ea + n - eb) % n;
      if (count == 0 && !(tb < ta)) count = n;
      for (size_t r = 1; r <= count; ++r) _points.push_back(outline[(ea + n + 1 - r) % n]);
      written += count;
    }
  };
  for (size_t first = 0; first < k; ++first) {
    const uint32_t start = _bySubject[first];
    if (_visited[start]) continue;
    const size_t pieceStart = _points.size();
    uint32_t cur = start;
    for (;;) {
      _visited[cur] = 1;
      _points.push_back(_crossings[cur].point);
      const bool sForward = _subjectLeaves[cur];
      const uint32_t ps = _posSubject[cur];
      const uint32_t next = _bySubject[sForward ? (ps + 1) % k : (ps + k - 1) % k];
      between(subject, _crossings[cur].subjectEdge, _crossings[cur].subjectT, _crossings[next].subjectEdge,
              _crossings[next].subjectT, sForward);
      if (_visited[next] || written > budget) return false;
      _visited[next] = 1;
      _points.push_back(_crossings[next].point);
      const bool cForward = _clipEnters[next];
      const uint32_t pc = _posClip[next];
      const uint32_t after = _byClip[cForward ? (pc + 1) % k : (pc + k - 1) % k];
      between(clip, _crossings[next].clipEdge, _crossings[next].clipT, _crossings[after].clipEdge,
              _crossings[after].clipT, cForward);
      cur = after;
      if (cur == start) break;
      if (_visited[cur] || written > budget) return false;
    }
    ClosePiece(pieceStart);
  }
  return true;
}

void OutlineDifference::ClosePiece(size_t start) {
  // A loop that comes back to a point it passed (where the subject touched the clip at a
  // vertex) is pieces joined at that point: each becomes a piece of its own.
  _loop.assign(_points.begin() + std::ptrdiff_t(start), _points.end());
  _points.resize(start);
  _stack.clear();
  _seen.clear();
  auto key = [](Vec2 p) {
    uint32_t x, y;
    std::memcpy(&x, &p.x, 4);
    std::memcpy(&y, &p.y, 4);
    return (uint64_t(x) << 32) | y;
  };
  auto emit = [&](size_t from) {
    const size_t at = _points.size();
    _points.insert(_points.end(), _stack.begin() + std::ptrdiff_t(from), _stack.end());
    FinishLoop(at);
  };
  for (const Vec2& p : _loop) {
    const auto it = _seen.find(key(p));
    if (it != _seen.end()) {
      const size_t j = it->second;
      emit(j);
      for (size_t q = j + 1; q < _stack.size(); ++q) _seen.erase(key(_stack[q]));
      _stack.resize(j + 1);
      continue;
    }
    _seen.emplace(key(p), _stack.size());
    _stack.push_back(p);
  }
  emit(0);
}

void OutlineDifference::FinishLoop(size_t start) {
  // Shared vertices give repeated points, and a walk into a corner and back gives a spike of
  // no width: both go.
  size_t w = start;
  for (size_t r = start; r < _points.size(); ++r) {
    const Vec2 p = _points[r];
    if (w > start && NearSq(_points[w - 1], p)) continue;
    if (w >= start + 2 && NearSq(_points[w - 2], p)) {
      --w;
      continue;
    }
    _points[w++] = p;
  }
  _points.resize(w);
  for (bool changed = true; changed && _points.size() >= start + 3;) {
    changed = false;
    const Vec2 first = _points[start], second = _points[start + 1];
    const Vec2 last = _points.back(), beforeLast = _points[_points.size() - 2];
    if (NearSq(last, first) || NearSq(beforeLast, first)) {
      _points.pop_back();
      changed = true;
    } else if (NearSq(last, second)) {
      _points.erase(_points.begin() + std::ptrdiff_t(start));
      changed = true;
    }
  }
  const size_t n = _points.size() - start;
  if (n < 3) {
    _points.resize(start);
    return;
  }
  double twice = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = _points[start + i], b = _points[start + (i + 1) % n];
    twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
  }
  _pieceStart.push_back(uint32_t(start));
  _pieceArea.push_back(std::fabs(twice) * 0.5);
}
