// DriverFixture: a bare scene for the bot driver: physics, a pathfinding grid, bots that do
// not move by themselves (no game controller, so the participant stands where a test puts
// it) and trails laid by hand. Stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bots/IA.h"
#include "match/Player.h"
#include "match/TrailCollider.h"
#include "match/Zone.h"
#include "platform/core/Random.h"
#include "platform/path/PathService.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"

class DriverFixture : public ::testing::Test {
public:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kBotOwner = 2;
  static constexpr int kHuman = 1;

  void SetUp() override {
    Random::InitState(7);
    scene = std::make_unique<Scene>();
    scene->System<PhysicsSystem>();
    paths = &scene->System<PathService>();
  }
  void TearDown() override { scene.reset(); }

  // A grid of 1-unit nodes over [-40, 40]²; without it every path request fails.
  void SizeGrid() {
    paths->Resize(80, 80, 1.0f);
    paths->Scan();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->Step(kDt);
  }

  // A bot at `at` heading `headingDegrees` (0 is +y), with a square home of side 4 around
  // `home` (none: no outline).
  IA* AddBot(Vec2 at, float headingDegrees, const Vec2* home = nullptr) {
    GameObject* go = scene->CreateObject("Bot");
    go->transform().SetPosition(Vec3(at, 0));
    go->transform().SetEulerZ(headingDegrees);
    auto* player = go->AddComponent<Player>();
    player->IsIA = true;
    player->OwnerID = kBotOwner;
    if (home) {
      GameObject* zoneGo = scene->CreateObject("Zone");
      Zone* zone = zoneGo->AddComponent<Zone>();
      const Vec2 h = *home;
      zone->GetPoints() = {h + Vec2(-2, -2), h + Vec2(2, -2), h + Vec2(2, 2), h + Vec2(-2, 2)};
      player->_zone = zone;
    }
    return go->AddComponent<IA>();
  }

  // A trail of `owner` along the points, as a participant lays it (edge radius 0.5).
  GameObject* AddTrail(int owner, std::vector<Vec2> points) {
    GameObject* go = scene->CreateObject("TrailCollider_ne" + std::to_string(owner));
    go->tag = "TrailCollider";
    go->layer = Layers::Zone;
    auto* edges = go->AddComponent<EdgeCollider2D>();
    edges->SetEdgeRadius(0.5f);
    edges->SetTrigger(true);
    edges->SetPoints(points);
    go->AddComponent<TrailCollider>()->OwnerID = owner;
    return go;
  }

  GameObject* AddObstacle(Vec2 centre, Vec2 size) {
    GameObject* go = scene->CreateObject("Obstacle");
    go->tag = "Obstacle";
    go->transform().SetPosition(Vec3(centre, 0));
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
  }

  std::unique_ptr<Scene> scene;
  PathService* paths = nullptr;
};
