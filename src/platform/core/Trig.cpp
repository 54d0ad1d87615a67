#include "platform/core/Trig.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793116;
constexpr double kHalfPi = 1.570796326794896558;  // pi/2 rounded to double
// pi/2 in three parts of 33 bits each: k times a part is exact for |k| < 2^20, so an angle
// near a multiple of pi/2 keeps its few remaining bits exactly.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kQuarterPi = 0.7853981633974482790;
constexpr double kTwoOverPi = 0.6366197723675813824;
constexpr double kTwoPi = 6.283185307179586232;
constexpr double kTanEighthPi = 0.4142135623730950488;

// Taylor series on |r| <= pi/4: the first term left out is below 1e-19, far under a float's ulp.
constexpr double kSinTerms[] = {1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
                                1.0 / 362880.0, -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0, 1.0};  // 1/17! ... 1
constexpr double kCosTerms[] = {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0, -1.0 / 3628800.0,
                                1.0 / 40320.0, -1.0 / 720.0, 1.0 / 24.0, -1.0 / 2.0, 1.0};  // 1/16! ... 1

double Series(const double (&terms)[9], double r2) {
  double s = 0;
  for (double k : terms) s = s * r2 + k;
  return s;
}

double SinNear(double r) { return Series(kSinTerms, r * r) * r; }
double CosNear(double r) { return Series(kCosTerms, r * r); }

// x minus the nearest multiple of pi/2, and which quarter turn that multiple is (0..3).
double Reduce(double x, int& quarter) {
  // Beyond a million radians k * pi/2 loses bits; fmod is exact, so it keeps the result the same
  // everywhere (such angles come from nothing but bad data).
  if (std::fabs(x) > 1e6) x = std::fmod(x, kTwoPi);
  const double k = std::nearbyint(x * kTwoOverPi);
  quarter = int(static_cast<long long>(k) & 3);
  return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan of t in [0, 1].
double AtanUnit(double t) {
  double base = 0;
  if (t > kTanEighthPi) {  // atan t = pi/4 + atan((t - 1) / (t + 1))
    base = kQuarterPi;
    t = (t - 1) / (t + 1);
  }
  // Halve the angle once more, tan(a/2) = t / (1 + sqrt(1 + t^2)), so |u| <= 0.2 and the
  // series below converges within 11 terms.
  const double u = t / (1 + std::sqrt(1 + t * t));
  const double u2 = u * u;
  double s = 1.0 / 23;
  for (int k = 21; k >= 1; k -= 2) s = s * -u2 + 1.0 / k;
  return base + 2 * u * s;
}
}  // namespace

namespace Trig {
float Sin(float radians) {
  if (!std::isfinite(radians)) return std::nanf("");
  if (radians == 0) return radians;  // keeps the sign of a zero
  int q = 0;
  const double r = Reduce(radians, q);
  const double v = q == 0 ? SinNear(r) : q == 1 ? CosNear(r) : q == 2 ? -SinNear(r) : -CosNear(r);
  return float(v);
}

float Cos(float radians) {
  if (!std::isfinite(radians)) return std::nanf("");
  int q = 0;
  const double r = Reduce(radians, q);
  const double v = q == 0 ? CosNear(r) : q == 1 ? -SinNear(r) : q == 2 ? -CosNear(r) : SinNear(r);
  return float(v);
}

float Atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return std::nanf("");
  const double ax = std::fabs(double(x)), ay = std::fabs(double(y));
  double a;
  if (ay == 0) {
    a = 0;  // along the x axis: 0 or pi by the side of x, its zero's sign included
  } else if (std::isinf(ax) && std::isinf(ay)) {
    a = kQuarterPi;
  } else if (ay <= ax) {
    a = AtanUnit(ay / ax);
  } else {
    a = kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) a = kPi - a;
  return float(std::copysign(a, double(y)));
}
}  // namespace Trig
