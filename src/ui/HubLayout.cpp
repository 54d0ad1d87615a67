#include "ui/HubLayout.h"

#include <string>

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/EndScreenLayout.h"
#include "ui/GalleryLayout.h"
#include "ui/KillComboView.h"
#include "ui/LayoutKit.h"
#include "ui/MapListLayout.h"
#include "ui/PanelLayout.h"
#include "ui/ShopLayout.h"
#include "ui/UIManager.h"
#include "ui/UIRealTimeRankingElement.h"
#include "ui/VisualFeedback.h"

namespace {
using namespace LayoutKit;

UIRealTimeRankingElement* MakeRow(RectTransform& parent, std::string name, float y) {
  RectTransform* rt = Pin(parent, std::move(name), {0, 1}, {20, y}, {640, 64});
  auto* row = rt->gameObject().AddComponent<UIRealTimeRankingElement>();
  row->backgroundImage = AddImage(*rt, kPanel);
  RectTransform* position = Pin(*rt, "Position", {0, 0.5f}, {10, 0}, {70, 60});
  position->pivot = {0, 0.5f};
  row->positon = AddText(*position, "", 44, kLight, TextAnchor::MiddleCenter);
  RectTransform* score = Pin(*rt, "Score", {0, 0.5f}, {90, 0}, {540, 60});
  score->pivot = {0, 0.5f};
  row->scoreText = AddText(*score, "", 44, kLight, TextAnchor::MiddleLeft);
  return row;
}

void BuildHome(RectTransform& home, EditorReferences& r) {
  AddText(*Pin(home, "Title", {0.5f, 1}, {0, -220}, {1000, 220}), "VANTREL", 180, kTitle, TextAnchor::MiddleCenter);

  RectTransform* coins = Pin(home, "CoinsCounter", {1, 1}, {-40, -40}, {300, 80});
  r.CoinsCounter = AddText(*coins, "0", 60, kBest, TextAnchor::MiddleRight);

  {  // best bar: the best share as a fill, the all-time kills below it
    AddText(*Pin(home, "BestLabel", {0.5f, 1}, {0, -440}, {800, 70}), "BEST", 50, kTitle, TextAnchor::MiddleCenter);
    RectTransform* back = Pin(home, "BestBarBack", {0.5f, 1}, {0, -520}, {800, 70});
    AddImage(*back, kBarBack);
    RectTransform* fill = back->AddChild("BestBar");
    fill->Stretch();
    r.BestBar = AddImage(*fill, kBest);
    r.BestBar->fillAmount = 0;
    RectTransform* kills = Pin(home, "KillsBack", {0.5f, 1}, {0, -610}, {400, 80});
    AddImage(*kills, kPanel);
    AddText(*Pin(*kills, "KillsLabel", {0, 0.5f}, {20, 0}, {200, 70}), "Kills", 44, kLight, TextAnchor::MiddleLeft)
        ->rectTransform()->pivot = {0, 0.5f};
    RectTransform* label = Pin(*kills, "BestScoreText", {1, 0.5f}, {-20, 0}, {200, 70});
    r.BestScoreText = AddText(*label, "0", 50, kBest, TextAnchor::MiddleRight);
  }
  {  // the player's name
    RectTransform* rt = Pin(home, "NameField", {0.5f, 0}, {0, 620}, {700, 110});
    UIImage* back = rt->gameObject().AddComponent<UIImage>();
    back->color = Color{1, 1, 1, 0.9f};
    InputField* field = rt->gameObject().AddComponent<InputField>();
    field->targetGraphic = back;
    field->characterLimit = 16;
    RectTransform* text = rt->AddChild("Text");
    text->Stretch(16);
    field->textComponent = AddText(*text, "", 60, kDark, TextAnchor::MiddleCenter);
    r.NameField = field;
  }
  r.PlayButton = MakeButton(home, "PlayButton", {0.5f, 0}, {0, 300}, {600, 200}, kPlay, "PLAY");
}

void BuildGame(RectTransform& game, EditorReferences& r) {
  RectTransform* board = Pin(game, "Leaderboard", {0, 1}, {0, 0}, {700, 560});
  r.Leaderboard = &board->gameObject();
  for (int k = 0; k < HubLayout::kRankingRows; ++k)
    r.rankingElements.push_back(MakeRow(*board, "Rank" + std::to_string(k + 1), -20.0f - 70.0f * float(k)));
  r.localPlayerRanking = MakeRow(*board, "LocalPlayerRanking", -20.0f - 70.0f * float(HubLayout::kRankingRows) - 20);
  r.localPlayerRanking->SetDisplay(false);

  // On a dark backing: white text alone is lost over the snow arena.
  RectTransform* bar = Pin(game, "GameBar", {1, 1}, {-20, -20}, {380, 220});
  r.GameBar = &bar->gameObject();
  AddImage(*bar, kPanel);
  RectTransform* score = Pin(*bar, "GameScoreText", {1, 1}, {-20, -10}, {340, 100});
  r.GameScoreText = AddText(*score, "0.00%", 80, kLight, TextAnchor::MiddleRight);
  RectTransform* kills = Pin(*bar, "KillText", {1, 1}, {-20, -120}, {340, 90});
  r.KillText = AddText(*kills, "x0", 70, kLight, TextAnchor::MiddleRight);

  {  // the kill streak's countdown
    RectTransform* box = Pin(game, "KillCombo", {0.5f, 1}, {0, -640}, {600, 220});
    KillComboView* view = game.canvas()->gameObject().AddComponent<KillComboView>();
    view->lableContainer = &box->gameObject();
    RectTransform* ring = Pin(*box, "ComboFill", {0.5f, 1}, {0, 0}, {500, 24});
    view->imgFillter = AddImage(*ring, kBest);
    RectTransform* label = Pin(*box, "ComboText", {0.5f, 1}, {0, -40}, {600, 90});
    view->txtKillText = AddText(*label, "", 76, kBest, TextAnchor::MiddleCenter);
    RectTransform* more = Pin(*box, "ComboGodLike", {0.5f, 1}, {0, -130}, {600, 80});
    view->txtComboGodLike = AddText(*more, "", 60, kLight, TextAnchor::MiddleCenter);
    RectTransform* icon = Pin(*box, "ComboIcon", {0, 1}, {0, -40}, {90, 90});
    view->imgComboIcon = AddImage(*icon, kLight);
    box->gameObject().SetActive(false);
  }

  r.feedbackTemplate = [](RectTransform& parent) -> VisualFeedback* {
    // Pop-ups rise from just below the middle of the screen.
    RectTransform* rt = parent.AddChild("Feedback");
    rt->SetAnchors({0.5f, 0.45f}, {0.5f, 0.45f});
    rt->sizeDelta = {800, 100};
    rt->anchoredPosition = {0, 0};
    auto* popup = rt->gameObject().AddComponent<VisualFeedback>();
    popup->text = AddText(*rt, "", 70, kLight, TextAnchor::MiddleCenter);
    return popup;
  };
}

}  // namespace

UIManager* HubLayout::Build(Scene& scene) {
  GameObject* root = scene.CreateObject("UI");
  // Made here, not left to the canvas's creation step: while the scene loads, that runs later.
  RectTransform& top = *root->AddComponent<RectTransform>();
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  UIManager* hub = root->AddComponent<UIManager>();
  EditorReferences& r = hub->references;
  r.canvas = canvas;

  RectTransform* home = Group(top, "Home");
  RectTransform* game = Group(top, "Game");
  RectTransform* over = Group(top, "GameOver");
  r.Home = &home->gameObject();
  r.Game = &game->gameObject();
  r.GameOver = &over->gameObject();
  BuildHome(*home, r);
  BuildGame(*game, r);
  EndScreenLayout::Build(scene, *over, *hub);
  PanelLayout::BuildHome(*home, *hub);
  MapListLayout::Build(top, *home, *game, *hub);
  ShopLayout::BuildHome(*home, *hub);
  GalleryLayout::Build(top, *home, *hub);
  PanelLayout::BuildTop(top, *hub);
  game->gameObject().SetActive(false);
  over->gameObject().SetActive(false);
  return hub;
}
