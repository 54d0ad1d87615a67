// The match HUD: ranking rows and the human's extra row, the pop-up queue, the kill counter
// with the streak countdown, streak labels, and the name field.
#include <gtest/gtest.h>

#include <vector>

#include "bots/NameManager.h"
#include "match/KillComboController.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIImage.h"
#include "ui/HubFixture.h"
#include "ui/HubLayout.h"
#include "ui/UIRealTimeRankingElement.h"
#include "ui/VisualFeedback.h"

namespace {
// Compares what the match HUD shows with the state of a running match. A typical test lands the
// human, changes territories, kills or the pop-up queue directly, runs some frames and then reads
// widgets by name. A frame lasts 1/60 s, so the frame counts given to Step are timings, and
// changing one shifts the checks after it. The row text and the streak labels are plain functions
// and are checked without a scene. The name field is tested on the home screen, where the edit's
// end writes through to NameManager.
UIRealTimeRankingElement* Row(Canvas& c, const std::string& name) { return c.Find<UIRealTimeRankingElement>(name); }
}  // namespace

// ---- Ranking rows

struct RankingCase {
  const char* name;
  int participants;     // the human included
  int humanRank;        // 1-based
  // The smaller of participants and HubLayout::kRankingRows: 3 of 3, but 5 of 7.
  int rowsShown;
  // True when the human ranks below the last row, as with rank 6 or 7 against five rows.
  bool extraRowShown;
};

// GoogleTest finds this by the argument's type when it prints a parameter, so it must stay in the
// same namespace as RankingCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const RankingCase& c, std::ostream* os) { *os << c.name; }

class RankingTest : public HubFixture, public ::testing::WithParamInterface<RankingCase> {};

TEST_P(RankingTest, RowsFollowTheSortedShares) {
  const RankingCase& c = GetParam();
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  Freeze(human);
  // Territories of distinct sizes, far apart on a ring: rank r gets radius 12 - r.
  std::vector<Player*> byRank;
  int bot = 0;
  for (int rank = 1; rank <= c.participants; ++rank) {
    Player* p = human;
    if (rank != c.humanRank) {
      // Counting bots, not ranks, keeps the steps even when the human's rank is skipped.
      // Neighbours 0.9 rad apart on a ring of radius 60 are about 52 units from each other, well
      // over the 21 that the two largest radii, 11 and 10, add up to. Six bots span 4.5 rad, so
      // the ring does not close on itself.
      const float angle = float(bot++) * 0.9f;
      p = AddStillBotPlayer({60 * std::cos(angle), 60 * std::sin(angle)});
    }
    byRank.push_back(p);
  }
  // Grown after everyone is placed, from radius 11 for rank 1 down to 5 for rank 7, so no two
  // shares tie and the order is certain.
  for (int rank = 1; rank <= c.participants; ++rank) GrowTo(byRank[size_t(rank - 1)]->PlayerZone(), 12.0f - float(rank));
  Step(1);

  int shown = 0;
  for (int k = 1; k <= HubLayout::kRankingRows; ++k) {
    UIRealTimeRankingElement* row = Row(canvas(), "Rank" + std::to_string(k));
    ASSERT_NE(row, nullptr);
    if (!row->shown()) continue;
    ++shown;
    // Guards the index below: a row shown beyond the last participant would read past the end of
    // byRank.
    ASSERT_LE(size_t(k), byRank.size()) << "row " << k << " shown for nobody";
    const Player* p = byRank[size_t(k - 1)];
    EXPECT_EQ(row->scoreText->text, UIRealTimeRankingElement::RowText(p->_zonePercent, p->PlayerName)) << "row " << k;
    EXPECT_EQ(row->positon->text, std::to_string(k));
    EXPECT_EQ(row->scoreText->color, p->PlayerZone()->color) << "row " << k;
  }
  // Together with the loop below this proves there are no gaps: the rows after rowsShown are
  // hidden, so the counted ones must be the first rowsShown.
  EXPECT_EQ(shown, c.rowsShown);
  for (int k = c.rowsShown + 1; k <= HubLayout::kRankingRows; ++k)
    EXPECT_FALSE(Row(canvas(), "Rank" + std::to_string(k))->shown()) << "row " << k;

  UIRealTimeRankingElement* extra = Row(canvas(), "LocalPlayerRanking");
  EXPECT_EQ(extra->shown(), c.extraRowShown);
  if (c.extraRowShown) {
    EXPECT_EQ(extra->positon->text, std::to_string(c.humanRank));
    EXPECT_EQ(extra->scoreText->text, UIRealTimeRankingElement::RowText(human->_zonePercent, human->PlayerName));
  }
}

// Rank 6 of 6 is the edge, the first place outside the five rows. The names become part of the
// test names, so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Hud, RankingTest,
                         ::testing::Values(RankingCase{"ThreeOfFiveRows", 3, 2, 3, false},
                                           RankingCase{"HumanSeventh", 7, 7, 5, true},
                                           RankingCase{"HumanThird", 7, 3, 5, false},
                                           RankingCase{"HumanSixthJustOff", 6, 6, 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The share is passed as a percentage, not as a fraction: 37.5 prints as 37.50%.
TEST(RankingRowTest, ShareWithTwoDecimalsThenTheName) {
  EXPECT_EQ(UIRealTimeRankingElement::RowText(37.5f, "Ana"), "37.50% - Ana");
  EXPECT_EQ(UIRealTimeRankingElement::RowText(0, "Bo"), "0.00% - Bo");
  EXPECT_EQ(UIRealTimeRankingElement::RowText(100, ""), "100.00% - ");
}

// ---- Pop-up queue

class FeedbackTest : public HubFixture {
protected:
  // Texts come in the order of the Game group's children; the checks below count on the oldest
  // pop-up being first.
  std::vector<std::string> PopupTexts() {
    std::vector<VisualFeedback*> popups;
    hub->references.Game->GetComponentsInChildren<VisualFeedback>(popups);
    std::vector<std::string> texts;
    for (VisualFeedback* p : popups) texts.push_back(p->text->text);
    return texts;
  }
};

TEST_F(FeedbackTest, ThreeInOneFrameAppearAQuarterSecondApartInOrder) {
  StartMatchAndLand();
  // 2.5 s, longer than the 2 s a pop-up lives.
  Step(150);  // the landing's own pop-ups are gone
  ASSERT_TRUE(PopupTexts().empty());
  const Color red{1, 0, 0, 1};
  // No frame runs between the three calls, so the second and third have to wait in the queue.
  hub->PlayFeedback("first", red);
  hub->PlayFeedback("second", red);
  hub->PlayFeedback("third", red);
  using Texts = std::vector<std::string>;
  EXPECT_EQ(PopupTexts(), Texts({"first"}));  // the head shows at once
  // The times add up over the steps: 13 frames are 0.217 s and 17 are 0.283 s, so the second
  // pop-up is caught between them, on either side of 0.25 s. The third is caught the same way
  // around 0.5 s, between 28 and 34 frames.
  Step(13);                                   // 0.22 s
  EXPECT_EQ(PopupTexts(), Texts({"first"}));
  Step(4);                                    // 0.28 s
  EXPECT_EQ(PopupTexts(), Texts({"first", "second"}));
  Step(11);                                   // 0.47 s
  EXPECT_EQ(PopupTexts(), Texts({"first", "second"}));
  Step(6);                                    // 0.57 s
  EXPECT_EQ(PopupTexts(), Texts({"first", "second", "third"}));
  Step(15);                                   // 0.82 s: the queue has run dry
  EXPECT_TRUE(hub->lstFeedBack.empty());
  // The queue is empty but the pop-ups are not gone: the oldest is 0.82 s into its 2 s.
  EXPECT_EQ(PopupTexts().size(), 3u);
  {  // each newer pop-up pushed the older ones up, so none sits on another
    std::vector<VisualFeedback*> popups;
    hub->references.Game->GetComponentsInChildren<VisualFeedback>(popups);
    EXPECT_GT(popups[0]->targetY, popups[1]->targetY);
    EXPECT_GT(popups[1]->targetY, popups[2]->targetY);
  }
  // The third appeared at about 0.5 s and so ends near 2.5 s; this wait reaches 2.82 s.
  StepSeconds(2);  // each lives 2 s from its pop
  EXPECT_TRUE(PopupTexts().empty());
  // An empty queue shows the next text at once again.
  hub->PlayFeedback("later", red);
  EXPECT_EQ(PopupTexts(), Texts({"later"}));
}

// ---- Kills and streaks

TEST(ComboLabelTest, StreakLengthsGiveTheirLabels) {
  // Lengths below 1 have no label, and from 8 on the label stays the same.
  const std::vector<std::pair<int, std::string>> cases = {
      {-3, ""}, {0, ""}, {1, "Kill!"}, {2, "Double kill!"}, {5, "Penta kill!"},
      {7, "Legend Kill!"}, {8, "GodLike!"}, {12, "GodLike!"}};
  for (const auto& [kills, label] : cases) EXPECT_EQ(UIManager::getComboLableByCombo(kills), label) << kills;
}

TEST_F(HubFixture, AKillShowsTheCounterTheStreakCountdownAndItsReward) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(TextOf("KillText"), "x0");
  GameObject* combo = canvas().Find("KillCombo");
  EXPECT_FALSE(combo->activeSelf());

  Player* bot = AddStillBotPlayer({60, 0});
  // The kill is credited through _killer, so it has to be set before Die.
  bot->_killer = human;
  bot->Die();
  Step(1);
  EXPECT_EQ(TextOf("KillText"), "x1");
  EXPECT_TRUE(combo->activeSelf());
  EXPECT_EQ(TextOf("ComboText"), "Kill!");
  {  // the streak's reward rises as a yellow pop-up
    VisualFeedback* popup = canvas().Find<VisualFeedback>("Feedback");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text->text, "+10");
    EXPECT_EQ(popup->text->color, UIManager::kCoinFeedbackColor);
  }
  UIImage* fill = canvas().Find<UIImage>("ComboFill");
  // The expected fill is the share of the window that has passed, a quarter here and a half after
  // the next wait. The tolerance covers the frame already run since the kill.
  StepSeconds(human->maxTimeCombo / 4);
  EXPECT_NEAR(fill->fillAmount, 0.25f, 0.02f) << "the bar fills as the window runs";
  StepSeconds(human->maxTimeCombo / 4);
  EXPECT_NEAR(fill->fillAmount, 0.5f, 0.02f);
  // Quarter, quarter and half make up the whole window, and the extra 0.1 s carries the test
  // surely past its end.
  StepSeconds(human->maxTimeCombo / 2 + 0.1f);  // the window runs out: the streak ends
  EXPECT_FALSE(combo->activeSelf());
  EXPECT_EQ(human->_serialKillCount, 0);
  EXPECT_EQ(TextOf("KillText"), "x1");  // the match's kills stay
}

TEST_F(HubFixture, AStreakOfEightShowsItsLength) {
  Player* human = StartMatchAndLand();
  ASSERT_NE(human, nullptr);
  // Raises the count one kill at a time with no frame in between, so the streak's window has no
  // time to run out.
  for (int k = 1; k <= 8; ++k) human->SetKillCount(k);
  Step(1);
  EXPECT_EQ(TextOf("ComboText"), "GodLike!");
  // GodLike! is the label for 8 and for longer streaks alike, so the length is shown beside it.
  EXPECT_EQ(TextOf("ComboGodLike"), "x8");
  EXPECT_TRUE(canvas().Find<Text>("ComboGodLike")->enabled());
}

// ---- Name field

TEST_F(HubFixture, TheNameFieldShowsTheNameAndKeepsItWhenEmptied) {
  InputField* field = canvas().Find<InputField>("NameField");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), NameManager::GetPlayerName());

  field->ActivateInputField();
  field->SetText("Zed");
  field->DeactivateInputField();  // the edit ends: the hub stores the name
  EXPECT_EQ(NameManager::GetPlayerName(), "Zed");

  field->ActivateInputField();
  field->SetText("");
  field->DeactivateInputField();
  // Still Zed, not the name from before the test: the emptied edit was ignored, not answered with
  // a default.
  EXPECT_EQ(NameManager::GetPlayerName(), "Zed");
  // The field gets the stored name back as well, so it does not stay blank on the screen.
  EXPECT_EQ(field->text(), "Zed");
}
