// MatchFixture: the game scene as the game builds it, with preferences in memory, an empty
// app data folder of its own, the tutorial done, no bots unless a test adds them (and those
// start as circles: the recorded territories are set aside), stepped at a fixed 60 frames a
// second, with the app's clocks set by hand (`clock`) and moved on with every frame, and an
// ad platform with nothing loaded (so no revive is offered).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/GameManager.h"
#include "game/EnvironmentController.h"
#include "geometry/ZoneShape.h"
#include "main/GameScene.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/Zone.h"
#include "match/UseSkin.h"
#include "match/ZoneManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/ScriptedAdsService.h"
#include "platform/services/Services.h"
#include "platform/storage/AppData.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TempFolder.h"

class MatchFixture : public ::testing::Test {
public:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    clock.Install();  // the app's clocks move with the frames stepped (and as a test moves them)
    Input::Reset();
    MatchStats::Reset();
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    PlayerPrefs::SetInt("accept_private_policy", 1);  // a returning player; consent tests delete it
    PlayerPrefs::SetInt("isFinishIntro", 1);          // who has played the tutorial, also after a restart
    // A folder of its own: the game writes files there (the bots at a game over), and test
    // cases run in parallel.
    AppData::SetFolder(dataFolder.Path());
    // No video to offer unless a test loads one: a death is final, no revive offered.
    Services::Install(std::make_unique<ScriptedAdsService>());
    BeforeScene();
    Random::InitState(1);
    scene = std::make_unique<Scene>();
    refs = BuildGameScene(*scene);
    game = GameManager::api();
    game->botRoster.lstBotData.clear();
    game->isFinishIntro = true;
    game->NbPlayers = game->nbPlayerMax = 1;  // the top-up adds no bot, also after a level-up
    if (auto* env = EnvironmentController::api()) env->SetEnabled(false);  // counts set here hold at Play
    Step(4);              // the game is up after three frames
  }
  void TearDown() override {
    scene.reset();
    ManualClock::Uninstall();
  }
  virtual void BeforeScene() {}  // stored state a test wants the game to start with

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(kDt);
      scene->Step(kDt);
    }
  }
  void StepSeconds(float seconds) { Step(int(seconds / kDt + 0.5f)); }

  ZoneManager& registry() { return *ZoneManager::instance; }
  Playground& arena() { return *Playground::Instance; }

  // A bot territory of radius 3 at `at`, its participant standing still on it: one frame
  // runs its creation steps, then it neither steers nor moves (a level-up that makes bots
  // faster does not wake it).
  Zone* AddStillBot(Vec2 at) {
    GameObject* made = scene->Instantiate(registry().zoneTemplate);
    Zone* zone = made->GetComponent<Zone>();
    const int id = registry()._IDCounter++;
    zone->OwnerID = id;
    zone->initZoneData(at, 3, id, false);
    Step(1);
    Freeze(zone->Owner.get());
    return zone;
  }
  Player* AddStillBotPlayer(Vec2 at) { return AddStillBot(at)->Owner.get(); }

  // Participants made from now on wear the catalogue's default skins, not the inventory's
  // (tests of colours and shapes that do not depend on a skin).
  void WearDefaultSkins() {
    registry().playerTemplate = [make = registry().playerTemplate](Scene& s) {
      GameObject* o = make(s);
      if (auto* looks = o->GetComponent<UseSkin>()) looks->choose = nullptr;
      return o;
    };
  }

  static void Freeze(Player* p) {
    p->_started = false;
    if (auto* body = p->gameObject().GetComponent<Rigidbody2D>()) body->velocity = {0, 0};
  }

  // Puts `p` away from home with a drawn trail of these points (no collider under them).
  static void SetTrail(Player* p, const std::vector<Vec2>& points) {
    p->_inZone = false;
    p->TrailLine()->points.clear();
    for (const Vec2& q : points) p->TrailLine()->points.emplace_back(q.x, q.y, 0.8f);
  }
  // `n` trail points from `from`, 0.5 apart along +x.
  static std::vector<Vec2> StraightTrail(Vec2 from, int n) {
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) points.push_back(from + Vec2(0.5f * float(i), 0));
    return points;
  }

  // Replaces a territory by a circle of `radius` round its centre; the owner's share follows.
  static void GrowTo(Zone* zone, float radius) {
    std::vector<Vec2> outline;
    MakeZoneCircle(zone->Offset, radius, 10, outline);
    zone->GenerateZoneMesh(outline);
    if (zone->Owner) zone->Owner->SetPercent();
  }

  // Starts a match and waits for the human's drop-in to end.
  Player* StartMatchAndLand() {
    game->Play(false);
    StepSeconds(1.3f);
    return registry().myPlayer.get();
  }

  void Steer(Vec2 direction) { Input::joystick()->ForceDirection(direction); }

  // 2024-07-15 10:00 UTC; monotonic seconds from 0.
  ManualClock clock{0, 1'721'037'600'000};
  TempFolder dataFolder;
  std::unique_ptr<Scene> scene;
  GameSceneRefs refs;
  GameManager* game = nullptr;
};
