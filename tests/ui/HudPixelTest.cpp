// The match HUD as the GLES 2 backend draws it over the running game: the ranking rows, the
// human's share and the kill counter each put their text colour inside their rectangles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ui/HubGlFixture.h"

using HudPixelTest = HubGlFixture;

TEST_F(HudPixelTest, RankingShareAndKillsAreDrawnMidMatch) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  human->SetKillCount(3);
  StepSeconds(2);
  Text* rank = canvas().Find<Text>("Score");  // the first row's
  Text* share = canvas().Find<Text>("GameScoreText");
  Text* kills = canvas().Find<Text>("KillText");
  ASSERT_FALSE(rank->text.empty());
  EXPECT_EQ(kills->text, "x3");

  struct Case {
    const char* widget;
    Text* text;
  };
  const Case cases[] = {{"Score", rank}, {"GameScoreText", share}, {"KillText", kills}};
  const Image drawn = Capture();
  ASSERT_EQ(drawn.width, kWidth);
  // The same frame with the three texts emptied: what their colour covers there is the scene's.
  std::string saved[3];
  for (int i = 0; i < 3; ++i) saved[i] = std::exchange(cases[i].text->text, "");
  const Image bare = Capture();
  for (int i = 0; i < 3; ++i) {
    const Color c = cases[i].text->color;
    const int with = CountInside(drawn, cases[i].widget, c), without = CountInside(bare, cases[i].widget, c);
    EXPECT_GT(with, without + 40) << cases[i].widget << " (" << saved[i] << "): " << with << " vs " << without;
  }
}
