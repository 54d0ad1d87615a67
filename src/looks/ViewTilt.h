// ViewTilt: the one tilt of every camera that looks at the arena or a model (gameplay, home,
// shop preview). Models leave out the faces such a view can never see, so the two agree here.
#pragma once

namespace Looks {
constexpr float kViewTilt = -36.0f;  // degrees about x
}  // namespace Looks
