/*
 * Creates the end screen's objects in code under the given parent and hands them to the rest of
 * the UI through the hub's references and endRefs. Texts start empty or with a placeholder such as
 * "0.00%", since no match result is read here. The only press action wired here is doubling the
 * coins; the other buttons are just stored in the references. The territory picture comes from a
 * separate camera object, created in the scene rather than under the parent.
 */
#include "ui/EndScreenLayout.h"

#include <string>

#include "game/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/LayoutKit.h"
#include "ui/UIManager.h"

namespace {
using namespace LayoutKit;

constexpr float kFrameSide = 440;      // canvas units
constexpr float kFrameBorder = 10;
constexpr float kCameraDepth = 10;     // after the arena's cameras, before the UI's
const Color kFrameBack{0.93f, 0.95f, 0.98f, 1};  // behind the copy: any territory colour reads on it

// One "label  value" cell of the stats panel; the value's text is returned.
Text* Cell(RectTransform& panel, const std::string& name, const std::string& label, float x, float y) {
  RectTransform* cell = Pin(panel, name + "Cell", {0, 1}, {x, y}, {470, 70});
  AddText(*Pin(*cell, name + "Label", {0, 0.5f}, {0, 0}, {260, 70}), label, 40, kLight, TextAnchor::MiddleLeft);
  return AddText(*Pin(*cell, name, {1, 0.5f}, {0, 0}, {210, 70}), "", 48, kBest, TextAnchor::MiddleRight);
}

// Four bars just outside the frame, so the picture keeps its full 440 units. Top and bottom are
// 440 + 2 * 10 = 460 wide and cover the corners, which is why the sides need only the frame's own
// height.
void Border(RectTransform& frame) {
  const float s = kFrameSide, b = kFrameBorder;
  AddImage(*Pin(frame, "FrameTop", {0.5f, 1}, {0, b}, {s + 2 * b, b}), kBest);
  AddImage(*Pin(frame, "FrameBottom", {0.5f, 0}, {0, -b}, {s + 2 * b, b}), kBest);
  AddImage(*Pin(frame, "FrameLeft", {0, 0.5f}, {-b, 0}, {b, s}), kBest);
  AddImage(*Pin(frame, "FrameRight", {1, 0.5f}, {b, 0}, {b, s}), kBest);
}
}  // namespace

namespace EndScreenLayout {
// Each call adds a new set of objects and a new camera and points the references at them, so a
// second call on the same scene would leave the first set behind, unreferenced.
void Build(Scene& scene, RectTransform& over, UIManager& hub) {
  EditorReferences& r = hub.references;
  EndScreenReferences& e = hub.endRefs;

  e.txtEndGamePlayerName = AddText(*Pin(over, "txtEndGamePlayerName", {0.5f, 1}, {0, -60}, {1000, 110}), "", 80,
                                   kTitle, TextAnchor::MiddleCenter);

  {  // the territory's copy, drawn by its camera inside the frame
    RectTransform* frame = Pin(over, "EndZoneFrame", {0.5f, 0}, {0, 1050}, {kFrameSide, kFrameSide});
    Border(*frame);
    e.EndZoneFrame = frame;
    GameObject* o = scene.CreateObject("GameOverCamera");
    auto* camera = o->AddComponent<Camera>();
    // A mask with one bit set: the camera draws objects on kEndZoneLayer and nothing else, so the
    // copy has to be put on that layer to appear.
    camera->cullingMask = 1u << UIManager::kEndZoneLayer;
    camera->depth = kCameraDepth;
    camera->backgroundColor = kFrameBack;
    // Built switched off, so it draws nothing during play; whoever shows the end screen has to
    // activate the object.
    o->SetActive(false);
    e.GameOverCamera = camera;
  }
  {  // the final share
    RectTransform* back = Pin(over, "GameOverScoreBack", {0.5f, 0}, {0, 900}, {560, 130});
    AddImage(*back, kPanel);
    r.GameOverScoreText = AddText(*Pin(*back, "GameOverScoreText", {0.5f, 0.5f}, {0, 0}, {540, 120}), "0.00%", 100,
                                  kBest, TextAnchor::MiddleCenter);
  }
  {  // coins, kills, the lead and the best streak
    RectTransform* panel = Pin(over, "EndStats", {0.5f, 0}, {0, 580}, {1000, 310});
    panel->gameObject().AddComponent<UIImage>()->color = kPanel;  // keeps presses from the arena
    // Two columns start at 20 and 510; with cells 470 wide that leaves 20 between them and 20 at
    // the right edge of the 1000 wide panel. Rows step by 75, a 70 high cell and a gap of 5, so
    // the streak row at -235 ends at 305 of the panel's 310. A new row needs a taller panel.
    e.CoinsRewardScore = Cell(*panel, "CoinsRewardScore", "Territory", 20, -10);
    e.CoinsRewardKill = Cell(*panel, "CoinsRewardKill", "Kills & coins", 510, -10);
    r.GameOverCoinText = Cell(*panel, "GameOverCoinText", "Earned", 20, -85);
    e.txtPlayerGold = Cell(*panel, "txtPlayerGold", "Coins", 510, -85);
    r.GameOverKillText = Cell(*panel, "GameOverKillText", "Kills", 20, -160);
    e.timeTop1 = Cell(*panel, "timeTop1", "Time at #1", 510, -160);
    RectTransform* streak = Pin(*panel, "BestStreak", {0.5f, 1}, {0, -235}, {960, 70});
    AddText(*Pin(*streak, "BestStreakLabel", {0, 0.5f}, {0, 0}, {300, 70}), "Best streak", 40, kLight,
            TextAnchor::MiddleLeft);
    e.imgHighestComboSkill = AddImage(*Pin(*streak, "imgHighestComboSkill", {0.5f, 0.5f}, {-150, 0}, {64, 64}), kLight);
    // Hidden at first: it has been given a colour but no skill picture yet.
    e.imgHighestComboSkill->gameObject().SetActive(false);
    e.txtHighestComboLable = AddText(*Pin(*streak, "txtHighestComboLable", {0.5f, 0.5f}, {90, 0}, {400, 70}), "", 44,
                                     kBest, TextAnchor::MiddleCenter);
    e.bestComboText = AddText(*Pin(*streak, "bestComboText", {1, 0.5f}, {0, 0}, {160, 70}), "x0", 48, kBest,
                              TextAnchor::MiddleRight);
  }

  r.btnDobleReward = MakeButton(over, "DoubleCoinsButton", {0.5f, 0}, {-340, 250}, {310, 130}, kBest, "x2 COINS");
  // The manager is looked up at the press, not captured, so the listener holds no pointer that
  // could go stale; with no manager the press does nothing.
  r.btnDobleReward->onClick.AddListener([] {
    if (GameManager* g = GameManager::api()) g->watchVideoToDoubleGold();
  });
  e.ShareButton = MakeButton(over, "ShareButton", {0.5f, 0}, {0, 250}, {310, 130}, kBarBack, "SHARE");
  e.WatchReplayButton = MakeButton(over, "WatchReplayButton", {0.5f, 0}, {340, 250}, {310, 130}, kBarBack, "Watch replay");
  // Gives the three buttons of this row one label size to suit their 310 width; HOME and REPLAY
  // keep the size MakeButton gave them.
  for (Button* b : {r.btnDobleReward.get(), e.ShareButton.get(), e.WatchReplayButton.get()})
    if (Text* label = b->gameObject().GetComponentInChildren<Text>(true)) label->fontSize = 44;
  e.WatchReplayButton->gameObject().SetActive(false);  // shown when this match's replay is kept
  // The row above puts 310 wide buttons 340 apart, leaving gaps of 30; these two are 380 wide and
  // 440 apart, leaving 60.
  r.HomeButton = MakeButton(over, "HomeButton", {0.5f, 0}, {-220, 60}, {380, 160}, kBarBack, "HOME");
  r.ReplayButton = MakeButton(over, "ReplayButton", {0.5f, 0}, {220, 60}, {380, 160}, kPlay, "REPLAY");
}
}  // namespace EndScreenLayout
