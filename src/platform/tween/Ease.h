// Ease: the shapes a tween's progress can follow. In = slow start, Out = slow end, InOut =
// both; Back overshoots (Out) or pulls back first (In) by about 10 % of the distance.
#pragma once

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack };

enum class LoopType { Restart, Yoyo };  // each loop from the start / every other loop backwards

// Eased progress for linear progress t in 0..1: 0 at 0 and 1 at 1 for every ease; the Back
// eases leave 0..1 in between.
float EaseValue(Ease ease, float t);
