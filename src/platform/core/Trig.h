// Trig: sine, cosine and arc tangent with the same bits on every platform.
//
// The C library's versions differ in their last bit between the desktop's and the browser's
// libraries, and one bit in a heading or an outline point grows into another match within a
// minute. These are computed from additions, multiplications, divisions and square roots in
// double precision (which IEEE 754 rounds alike everywhere) and rounded once to float, so a
// seeded run plays the same match in every build. The nearest float to the exact value (beyond
// a million radians, which only bad data gives, the same bits everywhere but less near).
// Everything the simulation feeds on (headings, poses, outlines) goes through these.
#pragma once

namespace Trig {
float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);  // radians in [-pi, pi], the C library's cases for zeros and infinities
}  // namespace Trig
