#include "ui/HouseVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LayoutKit.h"

using namespace LayoutKit;

namespace {
const Color kSky{0.16f, 0.5f, 0.86f, 1};
const Color kLand{0.3f, 0.85f, 0.45f, 1};
const Color kCar{0.95f, 0.3f, 0.25f, 1};
constexpr float kLapRadius = 260;  // canvas units
}  // namespace

HouseVideo* HouseVideo::Build(RectTransform& top) {
  RectTransform* root = Group(top, "HouseVideo");
  root->gameObject().AddComponent<UIImage>()->color = kSky;  // covers the game and takes its touches
  HouseVideo* video = top.gameObject().AddComponent<HouseVideo>();
  AddText(*Pin(*root, "HouseVideoTitle", {0.5f, 1}, {0, -260}, {1000, 200}), "DRAW YOUR LAND", 90, kLight,
          TextAnchor::MiddleCenter);
  AddText(*Pin(*root, "HouseVideoLine", {0.5f, 1}, {0, -420}, {1000, 120}), "New cars wait in the Shop!", 56, kBest,
          TextAnchor::MiddleCenter);
  video->land = Pin(*root, "HouseVideoLand", {0.5f, 0.5f}, {0, 0}, {2 * kLapRadius, 2 * kLapRadius});
  AddImage(*video->land, kLand);
  video->car = Pin(*root, "HouseVideoCar", {0.5f, 0.5f}, {kLapRadius, 0}, {110, 110});
  AddImage(*video->car, kCar);
  video->countdown = AddText(*Pin(*root, "HouseVideoCountdown", {0.5f, 0}, {0, 240}, {900, 120}), "", 64, kLight,
                             TextAnchor::MiddleCenter);
  video->btnClose = MakeButton(*root, "HouseVideoClose", {1, 1}, {-40, -40}, {140, 140}, kBarBack, "X");
  video->btnClose->onClick.AddListener([video] {
    if (video->onClose) video->onClose();
  });
  video->panel = &root->gameObject();
  root->gameObject().SetActive(false);
  return video;
}

void HouseVideo::Present(bool visible, float secondsPlayed, float secondsLeft, bool canClose, bool rewarded) {
  if (!panel) return;
  if (panel->activeSelf() != visible) panel->SetActive(visible);
  if (!visible) return;
  // The car laps its land and the land grows with each lap: the spot's whole story.
  const float turn = std::fmod(std::max(0.0f, secondsPlayed), kLoopSeconds) / kLoopSeconds;
  const float angle = turn * 6.2831853f;
  if (car) car->anchoredPosition = {kLapRadius * std::cos(angle), kLapRadius * std::sin(angle)};
  if (land) {
    const float grow = 0.5f + 0.5f * std::min(1.0f, secondsPlayed / (2 * kLoopSeconds));
    land->sizeDelta = Vec2(2 * kLapRadius * grow);
  }
  if (countdown) {
    const int left = int(std::ceil(std::max(0.0f, secondsLeft) - 1e-4f));
    if (!rewarded) countdown->text = "Back to the game in " + std::to_string(std::max(left, 1));
    else countdown->text = left > 0 ? "Reward in " + std::to_string(left) : "Reward earned!";
  }
  if (btnClose && btnClose->gameObject().activeSelf() != canClose) btnClose->gameObject().SetActive(canClose);
}
