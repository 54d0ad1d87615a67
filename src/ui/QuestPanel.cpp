/*
 * Builds and runs the mission list, its reward dialog, the daily gift calendar with its bonus
 * offer, the mission box in the match and the note on the end screen. Build creates the widgets
 * once and hooks this view into QuestController, which then pushes badge counts, rewards and notes
 * through its views callbacks. Presses go the other way, into QuestController or DailyReward, and
 * the widgets are then refreshed from their state. Video buttons need showRewardedVideo to be set
 * and act only when it reports success. Update handles the back key, retires the old note and
 * keeps the mission box current.
 */
#include "ui/QuestPanel.h"

#include "game/EnvironmentController.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/InventoryManager.h"
#include "progression/DailyReward.h"
#include "progression/QuestController.h"
#include "ui/AlertController.h"
#include "ui/LayoutKit.h"
#include "ui/UIManager.h"

using namespace LayoutKit;

// Set by the first call of Badges, which Build makes as its last step, and cleared in OnDestroy by
// the panel that holds it.
QuestPanel* QuestPanel::Instance = nullptr;

namespace {
const Color kBadge{0.95f, 0.2f, 0.2f, 1};
const Color kDialog{0.1f, 0.13f, 0.22f, 0.97f};
const Color kRow{0.16f, 0.2f, 0.32f, 1};
const Color kCurrent{0.22f, 0.3f, 0.5f, 1};
const Color kDim{0, 0, 0, 0.6f};
const Color kOff{0.45f, 0.45f, 0.5f, 1};
// The distance from one row's top to the next. The row itself is drawn 14 shorter, 176 units, and
// the rest is the gap.
constexpr float kRowHeight = 190;

RectTransform* Modal(RectTransform& parent, std::string name) {
  RectTransform* rt = Group(parent, std::move(name));
  rt->gameObject().AddComponent<UIImage>()->color = kDim;
  return rt;
}

Text* Label(RectTransform& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, std::string value, float font,
            Color color = kLight, TextAnchor align = TextAnchor::MiddleCenter) {
  return AddText(*Pin(parent, std::move(name), anchor, at, size), std::move(value), font, color, align);
}

// The text object is named after the dot, so "QuestBadge" holds "QuestBadgeText". The dot is
// returned for showing and hiding, and the text comes back through the reference for the count.
RectTransform* Badge(RectTransform& parent, std::string name, Text*& text) {
  RectTransform* dot = Pin(parent, std::move(name), {1, 1}, {10, 10}, {56, 56});
  AddImage(*dot, kBadge);
  text = AddText(*Group(*dot, dot->gameObject().name + "Text"), "!", 40, kLight, TextAnchor::MiddleCenter);
  return dot;
}

// The index counts from 0. Every day but the last shows its coins; the last shows the car on
// offer, or "SKIN" when there is none to name, and never reads kDayCoins.
std::string DayGiftText(const DailyReward& d, int i) {
  if (i < DailyReward::totalDay - 1) return std::to_string(DailyReward::kDayCoins[size_t(i)]);
  const std::string car = d.Day7Car();
  return car.empty() ? "SKIN" : car;
}
}  // namespace

// Needs the canvas and the home, match and end screens. They are checked before anything is
// created, so a null result leaves neither half-built widgets nor callbacks in quests. The
// component goes on the canvas object, not on a dialog, so hiding a dialog does not stop Update.
QuestPanel* QuestPanel::Build(UIManager& hub, QuestController& quests, DailyReward& daily) {
  Canvas* canvas = hub.references.canvas.get();
  RectTransform* top = canvas ? canvas->gameObject().GetComponent<RectTransform>() : nullptr;
  RectTransform* home = hub.references.Home ? hub.references.Home->GetComponent<RectTransform>() : nullptr;
  RectTransform* game = hub.references.Game ? hub.references.Game->GetComponent<RectTransform>() : nullptr;
  RectTransform* over = hub.references.GameOver ? hub.references.GameOver->GetComponent<RectTransform>() : nullptr;
  if (!top || !home || !game || !over) return nullptr;
  QuestPanel* view = canvas->gameObject().AddComponent<QuestPanel>();
  view->quests = &quests;
  view->daily = &daily;

  Button* tile = MakeButton(*home, "QuestTile", {1, 0}, {-40, 440}, {200, 120}, kPanel, "MISSION");
  tile->onClick.AddListener([view] { view->showQuest(); });
  view->badge = &Badge(*tile->gameObject().GetComponent<RectTransform>(), "QuestBadge", view->txtQuestNotif)->gameObject();
  // The tile comes from PanelLayout::BuildHome and must exist by now. Without it the rest is still
  // built, but no tile opens the calendar.
  if (GameObject* dailyTile = canvas->Find("DailyTile")) {
    if (UIImage* back = dailyTile->GetComponent<UIImage>()) back->raycastTarget = true;  // a finger reaches it
    dailyTile->AddComponent<Button>()->onClick.AddListener([view] { view->showDailyReward(); });
  }

  RectTransform* boxRt = Pin(*game, "QuestBox", {0, 1}, {20, -600}, {640, 140});
  AddImage(*boxRt, kPanel);
  view->txtBoxTitle = Label(*boxRt, "QuestBoxTitle", {0, 1}, {20, -10}, {600, 60}, "", 44, kBest, TextAnchor::MiddleLeft);
  view->txtBoxName = Label(*boxRt, "QuestBoxName", {0, 1}, {20, -72}, {600, 60}, "", 40, kLight, TextAnchor::MiddleLeft);
  view->box = &boxRt->gameObject();
  boxRt->gameObject().SetActive(false);

  RectTransform* note = Pin(*over, "NewQuest", {0.5f, 1}, {0, -260}, {960, 170});
  AddImage(*note, kPanel);
  view->txtNewQuestComplete = Label(*note, "NewQuestComplete", {0.5f, 1}, {0, -10}, {940, 70}, "", 44, kBest);
  view->txtNextQuestTitle = Label(*note, "NewQuestNext", {0.5f, 1}, {0, -90}, {940, 70}, "", 40);
  view->newQuest = &note->gameObject();
  note->gameObject().SetActive(false);

  // Just a holder that places the badge on the end screen; it has no picture and no button here.
  RectTransform* overTile = Pin(*over, "GameOverQuest", {1, 0}, {-40, 440}, {200, 120});
  view->overBadge = &Badge(*overTile, "GameOverQuestBadge", view->txtGameOverQuestNotif)->gameObject();

  // The dialogs go with the hub's pop-ups, under its alert and house video.
  Transform* popsGroup = top->transform().Find("Top");
  // Without a "Top" group the dialogs go straight onto the canvas.
  RectTransform* pops = popsGroup ? popsGroup->gameObject().GetComponent<RectTransform>() : top;
  RectTransform* modal = Modal(*pops, "QuestPanel");
  RectTransform* dlg = Pin(*modal, "QuestDialog", {0.5f, 0.5f}, {0, 0}, {1000, 1600});
  AddImage(*dlg, kDialog);
  Label(*dlg, "QuestHeading", {0.5f, 1}, {0, -30}, {900, 100}, "MISSIONS", 80, kBest);
  MakeButton(*dlg, "QuestBack", {0, 1}, {20, -20}, {140, 110}, kBarBack, "<")->onClick.AddListener([view] { view->closeQuest(); });
  // The rows sit in a group of their own because RefreshRows throws the whole group away and makes
  // a new one, while the heading and the back button stay.
  view->rows = &Group(*dlg, "QuestRows")->gameObject();
  view->panel = &modal->gameObject();
  modal->gameObject().SetActive(false);

  RectTransform* rewardModal = Modal(*pops, "QuestReward");
  RectTransform* rdlg = Pin(*rewardModal, "QuestRewardDialog", {0.5f, 0.5f}, {0, 0}, {900, 700});
  AddImage(*rdlg, kDialog);
  view->txtRewardTitle = Label(*rdlg, "QuestRewardTitle", {0.5f, 1}, {0, -40}, {860, 120}, "", 56, kBest);
  view->txtRewardGifts = Label(*rdlg, "QuestRewardGifts", {0.5f, 1}, {0, -200}, {860, 240}, "", 60);
  view->txtRewardGifts->wrap = true;
  MakeButton(*rdlg, "QuestRewardOk", {0.5f, 0}, {-200, 60}, {320, 130}, kPlay, "OK")->onClick.AddListener([view] {
    if (view->reward) view->reward->SetActive(false);
  });
  Button* twice = MakeButton(*rdlg, "QuestRewardDouble", {0.5f, 0}, {200, 60}, {320, 130}, kBest, "x2 VIDEO");
  twice->onClick.AddListener([view] {
    // Asked again at the press, since the right to double may have gone after the dialog was
    // filled.
    if (!view->showRewardedVideo || !view->quests || !view->quests->canDoubleReward()) return;
    // The video answers later, when the panel may already be destroyed, so the callback holds a
    // Ref and tests it first. The button's own listener can use the plain pointer, as it runs in
    // the press.
    view->showRewardedVideo(ViewFor::DoubleRewardQuest, [self = Ref<QuestPanel>(view)](bool success) {
      if (!self) return;
      if (!success) {  // the video's result alert was answered: the dialog closes with it
        if (self->reward) self->reward->SetActive(false);
        return;
      }
      // The dialog changes to the doubled gifts only if the controller confirms that it gave them.
      if (self->quests && self->quests->receiveGiftWithX2Reward()) self->ShowDoubled();
    });
  });
  view->btnDouble = &twice->gameObject();
  view->reward = &rewardModal->gameObject();
  rewardModal->gameObject().SetActive(false);

  RectTransform* dailyModal = Modal(*pops, "DailyPanel");
  RectTransform* ddlg = Pin(*dailyModal, "DailyDialog", {0.5f, 0.5f}, {0, 0}, {1000, 1400});
  AddImage(*ddlg, kDialog);
  Label(*ddlg, "DailyHeading", {0.5f, 1}, {0, -30}, {900, 100}, "DAILY GIFTS", 80, kBest);
  view->txtDailyCounter = Label(*ddlg, "DailyCounter", {0.5f, 1}, {0, -130}, {400, 70}, "", 50);
  MakeButton(*ddlg, "DailyClose", {1, 1}, {-20, -20}, {110, 110}, kBarBack, "X")->onClick.AddListener([view] {
    view->closeDailyReward();
  });
  for (int i = 0; i < DailyReward::totalDay; ++i) {
    const bool last = i == DailyReward::totalDay - 1;
    // Three cells to a row, the last day alone and wide below. Index 4 is column 1, row 1, so it
    // sits at x 0, y -660 and ends at -1020, 60 above the last cell at -1080. The grid has room
    // for two such rows; a third would start at -1060 and run into the last cell.
    const Vec2 at = last ? Vec2{0, -1080} : Vec2{-300.0f + 300.0f * float(i % 3), -260.0f - 400.0f * float(i / 3)};
    RectTransform* cell = Pin(*ddlg, "Day" + std::to_string(i + 1), {0.5f, 1}, at, last ? Vec2{860, 260} : Vec2{270, 360});
    // The pivot on the top edge makes y the cell's top, which the spacing above counts on.
    cell->pivot = {0.5f, 1};
    AddImage(*cell, kRow)->raycastTarget = true;  // the day itself is pressed
    Label(*cell, "DayTitle", {0.5f, 1}, {0, -10}, {260, 70}, "Day " + std::to_string(i + 1), 46);
    Label(*cell, "DayGift", {0.5f, 0.5f}, {0, 0}, {260, 80}, "", 48, kBest);
    // The check and the red dot share one corner. RefreshDaily shows the first for a received day
    // and the second for one still to take, so never both.
    AddImage(*Pin(*cell, "DayCheck", {1, 1}, {-10, -10}, {50, 50}), kPlay);
    AddImage(*Pin(*cell, "DayCan", {1, 1}, {-10, -10}, {50, 50}), kBadge);
    Button* again = MakeButton(*cell, "DayReCheckin", {0.5f, 0}, {0, 10}, {240, 80}, kBest, "VIDEO");
    again->onClick.AddListener([view, i] {
      // The state is read at the press, so a day already made up for cannot start another video.
      if (!view->showRewardedVideo || !view->daily || view->daily->State(i) != DailyReward::DayState::Missed) return;
      view->showRewardedVideo(ViewFor::DailyReCheckIn, [self = Ref<QuestPanel>(view), i](bool success) {
        // A video that failed changes nothing. On success the gift takes the same way through
        // DayCollected as one collected on its own day.
        if (self && success && self->daily) self->DayCollected(self->daily->reCheckInDone(i));
      });
    });
    // The whole cell is a button, with the smaller VIDEO button lying inside it.
    Button* take = cell->gameObject().AddComponent<Button>();
    take->onClick.AddListener([view, i] {
      DailyReward* d = view->daily;
      if (!d) return;
      AlertController* alert = AlertController::api();
      switch (d->State(i)) {
        case DailyReward::DayState::NotYet: if (alert) alert->showAlert("Let's comback and recieve in next day"); return;
        case DailyReward::DayState::Collected: if (alert) alert->showAlert("This gift Received!"); return;
        case DailyReward::DayState::Open: view->DayCollected(d->receiveGift(i)); return;
        // A missed day ends here: pressing its cell does nothing, since only its VIDEO button can
        // win it back.
        default: return;
      }
    });
  }
  view->dailyPanel = &dailyModal->gameObject();
  dailyModal->gameObject().SetActive(false);

  RectTransform* bonusModal = Modal(*pops, "DailyBonus");
  RectTransform* bdlg = Pin(*bonusModal, "DailyBonusDialog", {0.5f, 0.5f}, {0, 0}, {900, 640});
  AddImage(*bdlg, kDialog);
  Label(*bdlg, "DailyBonusHeading", {0.5f, 1}, {0, -40}, {860, 110}, "BONUS", 80, kBest);
  view->txtBonus = Label(*bdlg, "DailyBonusText", {0.5f, 1}, {0, -180}, {820, 220}, "", 52);
  view->txtBonus->wrap = true;
  view->txtBonus->richText = true;
  MakeButton(*bdlg, "DailyBonusClose", {0.5f, 0}, {-200, 60}, {320, 130}, kBarBack, "NO, THANKS")->onClick.AddListener([view] {
    view->closeBonus();
  });
  MakeButton(*bdlg, "DailyBonusWatch", {0.5f, 0}, {200, 60}, {320, 130}, kBest, "VIDEO")->onClick.AddListener([view] {
    if (!view->showRewardedVideo || !view->daily || !view->daily->BonusOffered()) return;
    view->showRewardedVideo(ViewFor::WatchRecieveDailyBonus, [self = Ref<QuestPanel>(view)](bool success) {
      if (!self || !success || !self->daily) return;  // a video that gave nothing leaves the offer open
      // The random roll is drawn here and handed in. The gift is kept in a local because
      // closeBonus, called next, also closes the offer in DailyReward, and the alert still needs
      // the gift's text and icon.
      const DailyReward::Gift g = self->daily->watchBonusVideoDone(Random::value());
      self->closeBonus();
      if (AlertController* alert = AlertController::api(); alert && g.granted)
        alert->showAlertCelebrate(g.alert, !g.icon.empty(), true, {}, false, "OK", g.icon);
    });
  });
  view->bonusPanel = &bonusModal->gameObject();
  bonusModal->gameObject().SetActive(false);
  // Each dialog takes the alert's place and pushes it one up. The index is read anew in each
  // round, which keeps the order: with the alert at 5, the dialogs land at 5, 6, 7 and 8 and the
  // alert ends at 9. So the bonus offer lies over the calendar and the reward over the mission
  // list.
  if (Transform* alert = pops->transform().Find("Alert"))
    for (RectTransform* m : {modal, rewardModal, dailyModal, bonusModal}) m->transform().SetSiblingIndex(alert->GetSiblingIndex());

  quests.views.badges = [view](int n) { view->Badges(n); };
  quests.views.reward = [view](const QuestInfo& q) {
    std::vector<std::string> gifts;
    for (const QuestGift& g : q.lstGift) gifts.push_back(QuestController::GiftText(g));
    // Doubling is offered only when there is a way to show a video and the controller still allows
    // it for this reward.
    view->ShowReward(q.questName, gifts, view->showRewardedVideo && view->quests && view->quests->canDoubleReward());
  };
  // The new-mission note on the end screen: the completed mission and, when there is one, the
  // next. It lets presses through to the end screen's buttons and goes with it.
  quests.views.newQuest = [view](const QuestInfo& done, const QuestInfo* next) {
    // The rows are rebuilt here too, so a list that is open or opened later does not show the
    // finished mission as running.
    view->RefreshRows();
    view->ShowNote("Mission complete: " + done.questName, next ? "Next mission: " + next->questName : "");
  };
  // Milestones share the note with finished missions, so the later of the two replaces the earlier
  // text.
  quests.views.milestone = [view](const std::string& text, const std::string& gift) { view->ShowNote(text, gift); };
  // Shows "!" until the controller sends a real count, and registers this view as Instance.
  view->Badges(-1);
  return view;
}

void QuestPanel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// A negative n means that something waits without a count and shows "!", 0 hides the dot, and 3
// shows "3". The home and end-screen badges always get the same value.
void QuestPanel::Badges(int n) {
  if (!Instance) Instance = this;
  for (auto [dot, text] : {std::pair{badge.get(), txtQuestNotif}, std::pair{overBadge.get(), txtGameOverQuestNotif}}) {
    if (dot) dot->SetActive(n != 0);
    if (text) text->text = n < 0 ? "!" : std::to_string(n);
  }
}

void QuestPanel::ShowNote(const std::string& first, const std::string& second) {
  if (!newQuest) return;
  if (txtNewQuestComplete) txtNewQuestComplete->text = first;
  if (txtNextQuestTitle) txtNextQuestTitle->text = second;
  newQuest->SetActive(true);
  // Remembers which match the note belongs to. Update hides the note as soon as matchesStarted
  // differs from this number.
  if (GameManager* game = GameManager::api()) noteMatch = game->matchesStarted;
}

void QuestPanel::showQuest() {
  if (!quests || !panel) return;
  // Called before the rows are built, so that they show the state this call leaves behind.
  quests->showQuest();
  RefreshRows();
  panel->SetActive(true);
  // Paired with showHomeSkin in closeQuest. A new way of closing the list has to go through
  // closeQuest, or the home skin stays hidden.
  if (UIManager* hub = UIManager::Instance) hub->hideHomeSkin();
}

void QuestPanel::closeQuest() {
  if (!panel) return;
  // Read before hiding, so that closing a list that is already shut does not bring the home skin
  // back or trigger what comes with it.
  const bool wasOpen = panel->activeSelf();
  panel->SetActive(false);
  // Back over home: the rating offer may come now (a reward collected in the panel).
  if (UIManager* hub = UIManager::Instance; hub && wasOpen) hub->showHomeSkin();
}

// Looks at the parents as well: a panel that is switched on under a hidden group does not count as
// open. The close methods use the panel's own flag instead.
bool QuestPanel::IsOpen() const { return panel && panel->activeInHierarchy(); }
bool QuestPanel::IsDailyOpen() const { return dailyPanel && dailyPanel->activeInHierarchy(); }

// Finds the row by comparing its "QuestIndex" text with the current mission's number. The result
// is null when the list is not open, there is no current mission, its row is not among those
// built, or the row has no GO button because the mission is done. RefreshRows replaces the
// buttons, so the pointer should not be kept across a refresh.
Button* QuestPanel::getBtnGo() {
  const QuestInfo* cur = quests ? quests->getCurQuest() : nullptr;
  if (!cur || !rows || !IsOpen()) return nullptr;
  for (Transform* row : rows->transform().children()) {
    Transform* index = row->Find("QuestIndex");
    Text* text = index ? index->gameObject().GetComponent<Text>() : nullptr;
    if (!text || text->text != std::to_string(cur->questID)) continue;
    Transform* go = row->Find("QuestGo");
    return go ? go->gameObject().GetComponent<Button>() : nullptr;
  }
  return nullptr;
}

void QuestPanel::RefreshRows() {
  if (!rows || !quests) return;
  // Taken from the old group, so the new one lands under the same dialog.
  RectTransform* parent = rows->transform().parent() ? rows->transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!parent) return;
  // Renamed first, so a search for "QuestRows" finds the new group even if the old one is still
  // waiting to be removed.
  rows->name = "QuestRowsOld";
  scene().Destroy(rows.get());
  RectTransform* list = Group(*parent, "QuestRows");
  rows = &list->gameObject();
  int index = 0;
  for (const auto& qp : quests->lstQuestDoing) {
    Quest& q = *qp;
    if (index >= 7) break;  // the rest come up as these are collected
    // Row 6, the last allowed, starts at -1310 and ends at -1486, inside the dialog's 1600. An
    // eighth row would start at -1500 and stick out at the bottom.
    RectTransform* row = Pin(*list, "QuestRow" + std::to_string(index), {0.5f, 1}, {0, -170.0f - kRowHeight * float(index)},
                             {940, kRowHeight - 14});
    row->pivot = {0.5f, 1};
    AddImage(*row, q.isActive ? kCurrent : kRow);
    // Must stay the bare number, because getBtnGo matches this text against the mission's ID.
    Label(*row, "QuestIndex", {0, 1}, {10, -10}, {80, 60}, std::to_string(q.questInfo.questID), 40, kBest);
    Label(*row, "QuestTitle", {0, 1}, {100, -10}, {560, 60}, q.questInfo.questName, 40, kLight, TextAnchor::MiddleLeft);
    if (q.ShowsFillBar()) {
      RectTransform* back = Pin(*row, "QuestFillBack", {0, 1}, {100, -90}, {400, 30});
      AddImage(*back, kBarBack);
      UIImage* fill = AddImage(*Group(*back, "QuestFill"), kPlay);
      fill->fillAmount = q.FillAmount();
    } else {
      Label(*row, "QuestStatus", {0, 1}, {100, -80}, {300, 50}, q.StatusText(), 40, kLight, TextAnchor::MiddleLeft);
    }
    const std::vector<const QuestGift*> gifts = quests->ShownGifts(q);
    // At most three gifts fit, at x 100, 290 and 480 with a width of 180. Further gifts are not
    // listed in the row.
    for (size_t g = 0; g < gifts.size() && g < 3; ++g)
      Label(*row, "QuestGift" + std::to_string(g), {0, 1}, {100.0f + 190.0f * float(g), -130}, {180, 44},
            QuestController::GiftText(*gifts[g]), 30, kBest, TextAnchor::MiddleLeft);
    RectTransform* done = Pin(*row, "QuestDone", {1, 1}, {-250, -20}, {50, 50});
    AddImage(*done, kPlay);
    done->gameObject().SetActive(q.questIsDone());
    // The number is copied for the listener rather than a reference to the quest, which may leave
    // the list before the button is pressed.
    const int id = q.questInfo.questID;
    const bool share = q.isActive && !q.questIsDone() && q.questInfo.Type() == QuestType::Sharing_Social;
    // A finished mission shows GET, the active sharing mission shows SHARE, and the others show a
    // grey "...". The share flag already excludes finished missions, so GET wins once the share is
    // counted.
    Button* main = MakeButton(*row, "QuestMain", {1, 0.5f}, {-20, 0}, {200, 110}, q.questIsDone() ? kPlay : share ? kBest : kOff,
                              q.questIsDone() ? "GET" : share ? "SHARE" : "...");
    main->interactable = q.questIsDone() || q.isActive;
    if (q.questIsDone())
      main->onClick.AddListener([this, id] {
        // Rebuilt only when the controller says the gift was really given, since only then has the
        // list changed.
        if (quests && quests->recieveQuestGift(id)) RefreshRows();
      });
    if (share)  // the quest counts the share once it is made (the game's onShared)
      main->onClick.AddListener([] {
        if (GameManager* game = GameManager::api()) game->shareOnScocial();
      });
    if (q.isActive && !q.questIsDone()) {
      const int type = q.questInfo.questType;
      MakeButton(*row, "QuestGo", {1, 0.5f}, {-240, -20}, {160, 90}, kBest, "GO")->onClick.AddListener([this, type] {
        // The list closes first, so that whatever gotoQuest opens is not covered by it. Only the
        // type is captured, which stays valid after the rows are gone.
        closeQuest();
        if (quests) quests->gotoQuest(type);
      });
    }
    ++index;
  }
}

// Fills the dialog in every case but shows it only when no map pop-up holds it back; then the
// callback in UnlockMap shows it later with these texts.
void QuestPanel::ShowReward(const std::string& title, const std::vector<std::string>& gifts, bool offerDouble) {
  if (!reward) return;
  if (txtRewardTitle) txtRewardTitle->text = title;
  std::string all;
  // The line break goes before each gift except the first, so the text has no blank line at either
  // end.
  for (const std::string& g : gifts) all += (all.empty() ? "" : "\n") + g;
  if (txtRewardGifts) txtRewardGifts->text = all;
  if (btnDouble) btnDouble->SetActive(offerDouble);
  if (!_rewardHeld) reward->SetActive(true);
}

// Rewrites the open reward dialog after the video. It lists the gold gifts of the last collected
// mission and the energy given for doubling, and leaves out other kinds of gift. The double button
// is hidden, as the reward has been doubled now.
void QuestPanel::ShowDoubled() {
  const QuestInfo* q = quests ? quests->lastCollected() : nullptr;
  if (!q) return;
  std::string all;
  for (const QuestGift& g : q->lstGift)
    if (g.type == GiftType::Gold) all += (all.empty() ? "" : "\n") + QuestController::GiftText(g);
  all += "\n" + std::to_string(QuestController::DoubleEnergy(*q)) + " energy";
  if (txtRewardGifts) txtRewardGifts->text = all;
  if (btnDouble) btnDouble->SetActive(false);
  if (reward) reward->SetActive(true);
}

void QuestPanel::UnlockMap(int environment) {
  EnvironmentController* environments = EnvironmentController::api();
  if (!environments) {
    Log::Error("QUESTS", "no environments in this scene: map gift " + std::to_string(environment) + " unlocks nothing");
    return;
  }
  // The pop-up lies under the hub's pop-ups: the open list steps aside until it is closed.
  _rewardHeld = true;
  // Together with the flag this covers both orders: a reward dialog already up is hidden here, and
  // one that ShowReward fills afterwards stays hidden.
  if (reward) reward->SetActive(false);
  const bool listOpen = panel && panel->activeSelf();
  if (listOpen) panel->SetActive(false);
  // Runs once the map pop-up is done. The list comes back only if it was open before, while the
  // reward dialog is shown in either case. The Ref covers a panel destroyed in the meantime.
  environments->showMapUnlocked(EnvironmentType(environment), [self = Ref<QuestPanel>(this), listOpen] {
    if (!self) return;
    self->_rewardHeld = false;
    if (listOpen && self->panel) self->panel->SetActive(true);
    if (self->reward) self->reward->SetActive(true);
  });
}

void QuestPanel::showDailyReward() {
  if (!daily || !dailyPanel) return;
  // Opens the calendar in DailyReward first, so that the cells are drawn from the state it leaves.
  daily->Open();
  RefreshDaily();
  dailyPanel->SetActive(true);
  if (UIManager* hub = UIManager::Instance) hub->hideHomeSkin();
}

// Finds the cells and their parts by the names given in Build, such as "Day1" and "DayGift". A
// part that is not found is skipped without a message, so a rename must be made in both places.
void QuestPanel::RefreshDaily() {
  if (!daily || !dailyPanel) return;
  Transform* dlg = dailyPanel->transform().Find("DailyDialog");
  if (!dlg) return;
  for (int i = 0; i < DailyReward::totalDay; ++i) {
    Transform* cell = dlg->Find("Day" + std::to_string(i + 1));
    if (!cell) continue;
    const DailyReward::DayState s = daily->State(i);
    // True for every day that has been reached, whether open, collected or missed. Later days get
    // neither the check nor the dot.
    const bool come = s != DailyReward::DayState::NotYet;
    if (Transform* t = cell->Find("DayGift"))
      if (Text* text = t->gameObject().GetComponent<Text>()) text->text = DayGiftText(*daily, i);
    if (UIImage* back = cell->gameObject().GetComponent<UIImage>())
      back->color = s == DailyReward::DayState::Open ? kCurrent : come ? kRow : Color{0.12f, 0.13f, 0.18f, 1};
    if (Transform* t = cell->Find("DayCheck")) t->gameObject().SetActive(come && daily->IsReceived(i));
    if (Transform* t = cell->Find("DayCan")) t->gameObject().SetActive(come && !daily->IsReceived(i));
    // Offered only for a missed day, and only when a video can be shown at all.
    if (Transform* t = cell->Find("DayReCheckin")) t->gameObject().SetActive(s == DailyReward::DayState::Missed && showRewardedVideo != nullptr);
  }
  const std::string counter = daily->CounterText();
  if (txtDailyCounter) {
    txtDailyCounter->text = counter;
    txtDailyCounter->gameObject().SetActive(!counter.empty());
  }
}

// The common end of a normal collection and one made up by video. The calendar is redrawn even
// when nothing was granted; the alert and the bonus offer follow only for a real gift.
void QuestPanel::DayCollected(const DailyReward::Gift& gift) {
  RefreshDaily();
  if (!gift.granted) return;
  // Handed to the alert so that the offer can wait for it, and called directly when there is no
  // alert controller. The offer is checked when this runs, not when it is made.
  auto bonus = [self = Ref<QuestPanel>(this)] {
    if (self && self->daily && self->daily->BonusOffered()) self->ShowDailyBonus(self->daily->BonusAmount());
  };
  // Coins: the text alone, with the sound; a skin: its picture.
  std::string icon = gift.icon;
  // For a gift that names a car, the icon from the inventory replaces the one in the gift, if that
  // car is known.
  if (const InventoryManager* inv = InventoryManager::instance; inv && !gift.carId.empty())
    if (const auto* car = inv->GetSkin(gift.carId)) icon = car->icon;
  // Decided by whether there is a picture, not by the car's ID, so a gift without an icon is
  // announced the way coins are.
  const bool skin = !icon.empty();
  if (AlertController* alert = AlertController::api())
    alert->showAlertCelebrate(gift.alert, skin, !skin, bonus, false, "OK", icon);
  else bonus();
}

// Without a video there is nothing to offer, so the dialog stays shut. The colour tag in the text
// works because Build turns on rich text for this label.
void QuestPanel::ShowDailyBonus(int amount) {
  if (!showRewardedVideo || !bonusPanel) return;
  if (txtBonus) txtBonus->text = "Watch a video for <color=#FDCF00>" + std::to_string(amount) + " Gold</color> more, or a new skin!";
  bonusPanel->SetActive(true);
}

void QuestPanel::closeBonus() {
  // The offer is closed in DailyReward as well as on the screen, so BonusOffered and the dialog do
  // not drift apart.
  if (daily) daily->closeBonus();
  if (bonusPanel) bonusPanel->SetActive(false);
}

void QuestPanel::closeDailyReward() {
  const bool wasOpen = dailyPanel && dailyPanel->activeSelf();
  if (dailyPanel) dailyPanel->SetActive(false);
  // Checked again on closing, because a gift may have been collected while the calendar was open.
  if (GameManager* game = GameManager::api()) game->checkDailyLoginNotification();
  if (UIManager* hub = UIManager::Instance; hub && wasOpen) hub->showHomeSkin();
}

void QuestPanel::Update() {
  // The box stands for the whole view here: without it or the controller, the back keys are not
  // handled either.
  if (!quests || !box) return;
  // The note was about the last match: a new one clears it.
  if (GameManager* game = GameManager::api(); game && game->matchesStarted != noteMatch && newQuest && newQuest->activeSelf())
    newQuest->SetActive(false);
  if (IsOpen() && (Input::GetKeyUp(Key::Escape) || Input::GetKeyUp(Key::Back))) {
    const GameManager* game = GameManager::api();
    // The list ignores the back key until the mission introduction has been shown, and while the
    // reward dialog is up, so one press cannot close the list from under it.
    if (game && game->isShowedQuestIntro && !(reward && reward->activeSelf())) closeQuest();
  }
  // The calendar's back key closes its bonus offer, then the calendar; an alert over them is
  // answered first.
  const AlertController* alert = AlertController::api();
  if (IsDailyOpen() && !(alert && alert->isShowing) && (Input::GetKeyUp(Key::Escape) || Input::GetKeyUp(Key::Back))) {
    // One press closes one layer: the bonus offer goes first, and the calendar needs a second
    // press.
    if (bonusPanel && bonusPanel->activeSelf()) closeBonus();
    else closeDailyReward();
  }
  const QuestInfo* cur = quests->getCurQuest();
  Quest* view = quests->getCurQuestView();
  const GameManager* game = GameManager::api();
  const bool tutorialDone = !game || game->isFinishIntro;
  // The box needs a current mission that is not done yet and a finished tutorial. Without a
  // GameManager the tutorial counts as finished.
  const bool show = cur && view && tutorialDone && !view->questIsDone();
  if (box->activeSelf() != show) box->SetActive(show);
  if (!show) return;
  // The number and name together identify what is shown, for example "3" and "Win" give "3Win".
  // The texts are set only when this changes, not in every frame, and the key survives while the
  // box is hidden.
  const std::string key = std::to_string(cur->questID) + cur->questName;
  if (key == shownBox) return;
  shownBox = key;
  txtBoxTitle->text = "Mission " + std::to_string(cur->questID) + " :";
  txtBoxName->text = cur->questName;
}
