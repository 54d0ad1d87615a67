// Recording the bots at a game over: only live bots with an outline, in registry order, and
// nothing after the tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bots/BotRoster.h"
#include "match/Player.h"
#include "match/Zone.h"
#include "platform/scene/Scene.h"
#include "platform/storage/AppData.h"
#include "platform/storage/TempFolder.h"

namespace {
class SaveBotDataTest : public ::testing::Test {
public:
  void SetUp() override {
    AppData::SetFolder(folder.Path());
    scene = std::make_unique<Scene>();
  }

  // A participant with a territory: a ring of `points` points of radius 6 around `offset`.
  Player* Add(bool bot, Vec2 offset, int points, float radius = 3) {
    GameObject* zoneGo = scene->CreateObject("Zone");
    Zone* zone = zoneGo->AddComponent<Zone>();
    zone->Offset = offset;
    zone->Radius = radius;
    for (int i = 0; i < points; ++i) {
      const float a = 6.2831853f * float(i) / float(points);
      zone->GetPoints().push_back(offset + 6.0f * Vec2(std::cos(a), std::sin(a)));
    }
    Player* p = scene->CreateObject("Player")->AddComponent<Player>();
    p->IsIA = bot;
    p->_zone = zone;
    participants.push_back(p);
    return p;
  }

  TempFolder folder;
  std::unique_ptr<Scene> scene;
  std::vector<Player*> participants;
};

TEST_F(SaveBotDataTest, RecordsTheLiveBotsInRegistryOrder) {
  Add(true, {10, 0}, 12, 3);
  Add(false, {0, 0}, 12);  // the human is never recorded
  Add(true, {-20, 5}, 0);  // an outline gone to nothing would be a record no one can read
  Add(true, {40, 40}, 2);  // nor would one of two points, which the loader refuses
  Add(true, {0, 30}, 16, 4);
  participants.insert(participants.begin() + 1, nullptr);

  BotRoster roster;
  bool tutorial = false;
  roster.saveBotData(tutorial, participants);

  const auto text = AppData::ReadText(BotRoster::kFileName);
  ASSERT_TRUE(text);
  EXPECT_EQ(std::count(text->begin(), text->end(), '$'), 1) << "two records written, no more";
  const std::vector<ZoneData> read = BotRoster::ParseBotData(*text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].radius, 3.0f);
  EXPECT_EQ(read[0].zoneOffset, Vec2(10, 0));
  EXPECT_EQ(read[0].lstZonePoint, participants[0]->PlayerZone()->GetPoints());
  EXPECT_EQ(read[1].radius, 4.0f);
  EXPECT_EQ(read[1].zoneOffset, Vec2(0, 30));
  EXPECT_EQ(read[1].lstZonePoint.size(), 16u);

  roster.loadBotdata();  // the next start sees them
  EXPECT_EQ(roster.lstBotData.size(), 2u);
}

TEST_F(SaveBotDataTest, TheTutorialRecordsNothingAndClearsItsFlag) {
  Add(true, {10, 0}, 12);
  ASSERT_TRUE(AppData::WriteText(BotRoster::kFileName, "earlier"));
  BotRoster roster;
  bool tutorial = true;
  roster.saveBotData(tutorial, participants);
  EXPECT_FALSE(tutorial);
  EXPECT_EQ(AppData::ReadText(BotRoster::kFileName), "earlier");

  roster.saveBotData(tutorial, participants);  // the next game over records
  EXPECT_EQ(BotRoster::ParseBotData(AppData::ReadText(BotRoster::kFileName).value_or("")).size(), 1u);
}

TEST_F(SaveBotDataTest, OnlyShortOutlinesKeepThePreviousFile) {
  Add(true, {1, 1}, 1);
  Add(true, {2, 2}, 1);
  ASSERT_TRUE(AppData::WriteText(BotRoster::kFileName, "earlier"));
  BotRoster roster;
  bool tutorial = false;
  roster.saveBotData(tutorial, participants);
  EXPECT_EQ(AppData::ReadText(BotRoster::kFileName), "earlier");
}
}  // namespace
