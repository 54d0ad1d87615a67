// MatchFixture: the game scene as the game builds it, with preferences in memory, the
// tutorial done, no bots unless a test adds them, stepped at a fixed 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/GameManager.h"
#include "main/GameScene.h"
#include "match/MatchStats.h"
#include "match/Player.h"
#include "match/Playground.h"
#include "match/Zone.h"
#include "match/ZoneManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PlayerPrefs.h"

class MatchFixture : public ::testing::Test {
public:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    Input::Reset();
    MatchStats::Reset();
    PlayerPrefs::Install(MakeMemoryPreferenceStore());
    Random::InitState(1);
    scene = std::make_unique<Scene>();
    refs = BuildGameScene(*scene);
    game = GameManager::api();
    game->isFinishIntro = true;
    game->NbPlayers = 1;  // the top-up adds no bot
    Step(4);              // the game is up after three frames
  }
  void TearDown() override { scene.reset(); }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) scene->Step(kDt);
  }
  void StepSeconds(float seconds) { Step(int(seconds / kDt + 0.5f)); }

  ZoneManager& registry() { return *ZoneManager::instance; }
  Playground& arena() { return *Playground::Instance; }

  // A bot territory of radius 3 at `at`, standing still.
  Zone* AddStillBot(Vec2 at) {
    GameObject* made = scene->Instantiate(registry().zoneTemplate);
    Zone* zone = made->GetComponent<Zone>();
    const int id = registry()._IDCounter++;
    zone->OwnerID = id;
    zone->initZoneData(at, 3, id, false);
    return zone;
  }

  // Starts a match and waits for the human's drop-in to end.
  Player* StartMatchAndLand() {
    game->Play(false);
    StepSeconds(1.3f);
    return registry().myPlayer.get();
  }

  void Steer(Vec2 direction) { Input::joystick()->ForceDirection(direction); }

  std::unique_ptr<Scene> scene;
  GameSceneRefs refs;
  GameManager* game = nullptr;
};
