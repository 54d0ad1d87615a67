/*
 * Builds the home screen's lives, settings and badge widgets and the stack of pop-ups above the
 * screens, entirely in code. The builders create widgets with LayoutKit, add the controller
 * component and give it references to its parts; some of the results are also stored in the hub's
 * references. What the pop-ups do is left to those controllers. Sibling order is stacking order,
 * so the order of calls in BuildTop decides what covers what. Some object names are looked up by
 * QuestPanel::Build, which has to run after both functions here.
 */
#include "ui/PanelLayout.h"

#include <string>

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "ui/AlertController.h"
#include "ui/HoldButton.h"
#include "ui/HouseVideo.h"
#include "ui/RVPanel.h"
#include "ui/VideoOffersLayout.h"
#include "ui/LayoutKit.h"
#include "ui/PrivatePolicy.h"
#include "ui/RatingPanel.h"
#include "ui/SettingsBar.h"
#include "ui/ShopBuyEnergy.h"
#include "ui/ShopLayout.h"
#include "ui/TimeCountDownController.h"
#include "ui/TutorialLayout.h"
#include "ui/UIManager.h"

using namespace LayoutKit;

namespace {
const Color kEnergy{0.23f, 0.47f, 0.68f, 1};  // #3B77AE
const Color kBadge{0.95f, 0.2f, 0.2f, 1};
const Color kOn{0.18f, 0.75f, 0.35f, 1};
const Color kOff{0.45f, 0.45f, 0.5f, 1};
const Color kDim{0, 0, 0, 0.6f};
const Color kDialog{0.1f, 0.13f, 0.22f, 0.97f};

// A full-screen layer that takes every press (nothing reaches the screen below it).
RectTransform* Modal(RectTransform& parent, std::string name, Color dim) {
  RectTransform* rt = Group(parent, std::move(name));
  rt->gameObject().AddComponent<UIImage>()->color = dim;
  return rt;
}

// Centres a fixed-size box in its parent. As a child of the dimmed layer it draws over the
// dimming, and its own opacity of 0.97 keeps the screen below from showing through the text.
RectTransform* Dialog(RectTransform& parent, std::string name, Vec2 size) {
  RectTransform* rt = Pin(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size);
  rt->gameObject().AddComponent<UIImage>()->color = kDialog;
  return rt;
}

// Hangs from the middle of the parent's top edge, so a negative y moves the text down into the
// dialog. Wrapping is on because the texts here include whole paragraphs.
Text* Body(RectTransform& parent, std::string name, Vec2 position, Vec2 size, std::string value, float fontSize) {
  Text* t = AddText(*Pin(parent, std::move(name), {0.5f, 1}, position, size), std::move(value), fontSize, kLight,
                    TextAnchor::MiddleCenter);
  t->wrap = true;
  return t;
}

// An on/off setting button: a background with an "On" and an "Off" picture.
Button* SettingButton(RectTransform& parent, std::string name, float x, const std::string& label, Ref<GameObject>& on,
                      Ref<GameObject>& off) {
  Button* b = MakeButton(parent, std::move(name), {0, 0.5f}, {x, 0}, {150, 100}, kBarBack, label);
  RectTransform& rt = *b->gameObject().GetComponent<RectTransform>();
  // Both dots take the same corner and both start active. The references handed back through on
  // and off let the owner show one and hide the other.
  RectTransform* onDot = Pin(rt, "On", {1, 1}, {-6, -6}, {30, 30});
  AddImage(*onDot, kOn);
  RectTransform* offDot = Pin(rt, "Off", {1, 1}, {-6, -6}, {30, 30});
  AddImage(*offDot, kOff);
  on = &onDot->gameObject();
  off = &offDot->gameObject();
  return b;
}

SettingsBar* BuildSettingsBar(RectTransform& home) {
  RectTransform* root = Pin(home, "SettingsBar", {0, 1}, {40, -40}, {560, 320});
  SettingsBar* bar = root->gameObject().AddComponent<SettingsBar>();
  // The sliding row is clipped below the gear: shut, it sits above the clip and is not seen.
  RectTransform* clip = Pin(*root, "SettingsClip", {0, 1}, {0, -150}, {560, 170});
  clip->gameObject().AddComponent<RectMask>();
  RectTransform* panel = Pin(*clip, "SettingsPanel", {0, 1}, {0, SettingsBar::kClosedY}, {560, 105.5f});
  // With the pivot at the bottom-left, the panel's y is the height of its lower edge against the
  // clip's top. At 0 or above, the row lies wholly outside the mask; at -105.5, its own height, it
  // is just fully inside.
  panel->pivot = {0, 0};
  AddImage(*panel, kPanel);
  bar->bar = panel;
  bar->VibrationButton = SettingButton(*panel, "VibrationButton", 20, "VIB", bar->VibrationOnImage, bar->VibrationOffImage);
  bar->SoundButton = SettingButton(*panel, "SoundButton", 200, "SND", bar->SoundOnImage, bar->SoundOffImage);
  bar->MusicButton = SettingButton(*panel, "MusicButton", 380, "MUS", bar->MusicOnImage, bar->MusicOffImage);
  // The pivot is set to the left edge, so the x values passed above are left edges: 20, 200 and
  // 380 with a width of 150 leave gaps of 30 and end at 530, inside the 560 of the panel.
  for (Button* b : {bar->VibrationButton.get(), bar->SoundButton.get(), bar->MusicButton.get()})
    b->gameObject().GetComponent<RectTransform>()->pivot = {0, 0.5f};

  Button* gear = MakeButton(*root, "SettingsButton", {0, 1}, {0, 0}, {140, 140}, kPanel, "");
  RectTransform* cog = Pin(*gear->gameObject().GetComponent<RectTransform>(), "Gear", {0.5f, 0.5f}, {0, 0}, {80, 80});
  // A centred pivot keeps the cog in its place when it is turned or scaled.
  cog->pivot = {0.5f, 0.5f};
  AddImage(*cog, kLight);
  bar->SettingsButton = gear;
  bar->SettingImage = cog;
  return bar;
}

// A plus or minus button of the amount: it steps while held.
HoldButton* AmountButton(RectTransform& box, std::string name, float x, const std::string& label) {
  RectTransform* rt = Pin(box, std::move(name), {0.5f, 1}, {x, -300}, {160, 160});
  UIImage* back = rt->gameObject().AddComponent<UIImage>();
  back->color = kEnergy;
  HoldButton* b = rt->gameObject().AddComponent<HoldButton>();
  // The background is both what is drawn and the graphic the button tints or reacts through, as on
  // the stars and the feedback field below.
  b->targetGraphic = back;
  AddText(*Group(*rt, "Label"), label, 110, kLight, TextAnchor::MiddleCenter);
  return b;
}

ShopBuyEnergy* BuildEnergyPopup(RectTransform& top) {
  RectTransform* root = Modal(top, "EnergyPopup", kDim);
  ShopBuyEnergy* shop = root->gameObject().AddComponent<ShopBuyEnergy>();
  RectTransform* box = Dialog(*root, "EnergyDialog", {900, 900});
  Body(*box, "EnergyTitle", {0, -60}, {800, 110}, "Buy Energy", 80);
  shop->txtEnergyAmount = AddText(*Pin(*box, "EnergyAmount", {0.5f, 1}, {0, -300}, {300, 160}), "1", 130, kLight,
                                  TextAnchor::MiddleCenter);
  shop->btnMinus = AmountButton(*box, "EnergyMinus", -280, "-");
  shop->btnPlus = AmountButton(*box, "EnergyPlus", 280, "+");
  shop->txtPrice = AddText(*Pin(*box, "EnergyPrice", {0.5f, 1}, {0, -500}, {600, 110}), "500", 90, kBest,
                           TextAnchor::MiddleCenter);
  shop->btnBuy = MakeButton(*box, "EnergyBuy", {0.5f, 0}, {200, 60}, {340, 150}, kPlay, "BUY");
  shop->btnCancel = MakeButton(*box, "EnergyCancel", {0.5f, 0}, {-200, 60}, {340, 150}, kBarBack, "CANCEL");
  shop->btnClose = MakeButton(*box, "EnergyClose", {1, 1}, {-20, -20}, {100, 100}, kBarBack, "X");
  // Hidden last, once the controller has all its parts. The caller keeps the component, which
  // stays reachable through the hub while the object is inactive.
  root->gameObject().SetActive(false);
  return shop;
}

RatingPanel* BuildRating(RectTransform& top) {
  RectTransform* root = Modal(top, "RatingPanel", kDim);
  RatingPanel* rating = root->gameObject().AddComponent<RatingPanel>();
  RectTransform* box = Dialog(*root, "RatingDialog", {940, 1000});
  Body(*box, "RatingTitle", {0, -50}, {880, 200}, "Do you enjoy the game?\nRate us!", 70);
  for (int i = 0; i < PanelLayout::kStars; ++i) {
    // Subtracting 2 centres five stars: x runs -340, -170, 0, 170, 340, and a width of 150 leaves
    // gaps of 20. The 2 is tied to kStars being 5, so a change of the count needs a new offset.
    // Names count from 1 while the index counts from 0.
    RectTransform* rt = Pin(*box, "Star" + std::to_string(i + 1), {0.5f, 1}, {float(i - 2) * 170.0f, -380}, {150, 150});
    UIImage* back = rt->gameObject().AddComponent<UIImage>();
    back->color = kBarBack;
    Toggle* star = rt->gameObject().AddComponent<Toggle>();
    star->targetGraphic = back;
    RectTransform* mark = Pin(*rt, "On", {0.5f, 0.5f}, {0, 0}, {110, 110});
    mark->pivot = {0.5f, 0.5f};
    // The toggle's graphic is the inner mark, not the background, so an unlit star still shows its
    // grey tile.
    star->graphic = AddImage(*mark, kBest);
    // Pushed from left to right, so entry 0 is "Star1" and entry 4 is "Star5".
    rating->lstTogleStar.push_back(star);
  }
  // These three share one spot and size at the foot of the dialog. Nothing here hides any of them,
  // so the choice of which one shows belongs to RatingPanel.
  rating->btnLater = MakeButton(*box, "RatingLater", {0.5f, 0}, {0, 60}, {420, 150}, kBarBack, "LATER");
  rating->btnThanks = MakeButton(*box, "RatingThanks", {0.5f, 0}, {0, 60}, {420, 150}, kEnergy, "THANKS");
  rating->btnSubmit = MakeButton(*box, "RatingSubmit", {0.5f, 0}, {0, 60}, {420, 150}, kPlay, "SUBMIT");

  // The same size as the rating dialog and built after it, so the form covers that dialog
  // completely while it is shown.
  RectTransform* form = Dialog(*root, "FeedbackForm", {940, 1000});
  Body(*form, "FeedbackTitle", {0, -50}, {880, 160}, "Tell us what we can do better", 64);
  RectTransform* field = Pin(*form, "FeedbackText", {0.5f, 1}, {0, -240}, {860, 420});
  UIImage* fieldBack = field->gameObject().AddComponent<UIImage>();
  fieldBack->color = Color{1, 1, 1, 0.92f};
  InputField* input = field->gameObject().AddComponent<InputField>();
  input->targetGraphic = fieldBack;
  input->characterLimit = 500;
  RectTransform* typed = field->AddChild("Text");
  typed->Stretch(16);
  // Dark text, unlike the other labels here, because the field behind it is nearly white. The
  // separate child object keeps the typed text inset from the field's edges.
  input->textComponent = AddText(*typed, "", 48, kDark, TextAnchor::UpperLeft);
  rating->inputMailContent = input;
  rating->btnSendMail = MakeButton(*form, "FeedbackSend", {0.5f, 0}, {200, 60}, {340, 150}, kPlay, "SEND");
  rating->btnClose = MakeButton(*form, "FeedbackClose", {0.5f, 0}, {-200, 60}, {340, 150}, kBarBack, "CLOSE");
  // A layer inside the form and built last in it, so while it is active it takes the presses meant
  // for the field, SEND and CLOSE.
  RectTransform* busy = Modal(*form, "FeedbackSending", kDim);
  AddText(*Group(*busy, "Label"), "Sending...", 80, kLight, TextAnchor::MiddleCenter);
  rating->sendingObject = &busy->gameObject();
  rating->panelNotHappy = &form->gameObject();
  // Hides the form and the sending layer along with the root. Their own active flags are untouched
  // here and count again once the root is shown.
  root->gameObject().SetActive(false);
  return rating;
}

void BuildConsent(RectTransform& top) {
  RectTransform* root = Modal(top, "ConsentPanel", Color{0.05f, 0.07f, 0.12f, 0.92f});
  PrivatePolicy* consent = root->gameObject().AddComponent<PrivatePolicy>();
  RectTransform* box = Dialog(*root, "ConsentDialog", {940, 1100});
  Body(*box, "ConsentTitle", {0, -50}, {880, 120}, "Privacy policy", 80);
  Body(*box, "ConsentText", {0, -200}, {860, 480},
       "We keep your progress on this device and send anonymous game statistics. Please read and accept our privacy "
       "policy to play.",
       50);
  consent->btnPolicy = MakeButton(*box, "ConsentPolicy", {0.5f, 0}, {0, 260}, {600, 130}, kBarBack, "READ POLICY");
  consent->btnAccept = MakeButton(*box, "ConsentAccept", {0.5f, 0}, {200, 60}, {340, 150}, kPlay, "ACCEPT");
  consent->btnDecline = MakeButton(*box, "ConsentDecline", {0.5f, 0}, {-200, 60}, {340, 150}, kBarBack, "DECLINE");
  // The panel is the same object that carries the component, so when PrivatePolicy destroys its
  // own object the dimmed layer and the dialog go with it.
  consent->panel = &root->gameObject();
  // Left shown: the consent's own start removes it once consent is stored, and hands over to
  // the game then (the tutorial of a player who has not finished it).
  root->gameObject().SetActive(true);
}

void BuildAlert(RectTransform& top) {
  RectTransform* root = Group(top, "Alert");
  // On the always-shown group: the controller is reachable before its first alert.
  AlertController* alert = top.gameObject().AddComponent<AlertController>();
  // Built before the dialog and so lies under it: a press beside the dialog lands on this button,
  // a press on the dialog does not.
  RectTransform* out = Modal(*root, "AlertTouchOut", kDim);
  alert->btnTouchOut = out->gameObject().AddComponent<Button>();
  RectTransform* box = Dialog(*root, "AlertDialog", {900, 700});
  alert->txtContent = Body(*box, "AlertText", {0, -60}, {820, 380}, "", 60);
  alert->txtContent->richText = true;
  Button* ok = MakeButton(*box, "AlertOk", {0.5f, 0}, {200, 60}, {340, 150}, kPlay, "OK");
  // Relies on MakeButton making the label the button's first child. A child added before the label
  // there would make this lookup fetch the wrong object.
  Text* okLabel = ok->transform().GetChild(0)->gameObject().GetComponent<Text>();
  // Hung under the label rather than the button, so it follows the label's rectangle and the
  // button's first child stays the label.
  AddImage(*Pin(*okLabel->rectTransform(), "VideoIcon", {0, 0.5f}, {20, 0}, {60, 60}), kBest);
  alert->btnOk = ok;
  alert->btnCancel = MakeButton(*box, "AlertCancel", {0.5f, 0}, {-200, 60}, {340, 150}, kBarBack, "Cancel");
  alert->btnCancel2 = MakeButton(*box, "AlertClose", {1, 1}, {-20, -20}, {100, 100}, kBarBack, "X");
  RectTransform* fx = Pin(*box, "AlertCelebrate", {0.5f, 1}, {0, 40}, {600, 80});
  AddImage(*fx, kBest);
  alert->celebrateEff = &fx->gameObject();
  alert->imgItemIcon = AddImage(*Pin(*box, "AlertItemIcon", {0.5f, 1}, {0, -300}, {160, 160}), kLight);
  // The controller sits on the "Top" group while this is the child it shows and hides, so hiding
  // the alert does not switch off the controller itself.
  alert->dialog = &root->gameObject();
  root->gameObject().SetActive(false);
}
}  // namespace

void PanelLayout::BuildHome(RectTransform& home, UIManager& hub) {
  EditorReferences& r = hub.references;
  {  // lives: the count on a button that opens the purchase, the refill countdown below
    Button* energy = MakeButton(home, "EnergyButton", {1, 1}, {-40, -140}, {300, 90}, kEnergy, "");
    RectTransform& rt = *energy->gameObject().GetComponent<RectTransform>();
    r.txtHomeLifeCount = AddText(*Pin(rt, "txtHomeLifeCount", {0, 0.5f}, {20, 0}, {180, 80}), "0", 60, kLight,
                                 TextAnchor::MiddleLeft);
    // The pivot on the left edge makes the x of 20 the place where the number starts, so longer
    // counts grow to the right, towards the plus sign.
    r.txtHomeLifeCount->rectTransform()->pivot = {0, 0.5f};
    AddText(*Pin(rt, "Plus", {1, 0.5f}, {-15, 0}, {70, 80}), "+", 70, kBest, TextAnchor::MiddleCenter);
    energy->onClick.AddListener([] {
      // The manager is looked up at each press, not when the button is built, so the button may
      // exist before the game does. With no manager a press does nothing.
      if (GameManager* g = GameManager::api()) g->showPopBuyEnergy();
    });
    RectTransform* countdown = Pin(home, "LifeCountdown", {1, 1}, {-40, -240}, {300, 70});
    auto* timer = countdown->gameObject().AddComponent<TimeCountDownController>();
    timer->txtTime = AddText(*Group(*countdown, "LifeCountdownText"), "", 50, kTitle, TextAnchor::MiddleRight);
    timer->isShowDone = true;
    r.lifeCountdown = timer;
  }
  {  // the badges (the shop and the daily reward come with their own screens)
    RectTransform* shop = Pin(home, "ShopTile", {0, 0}, {40, 300}, {200, 120});
    AddImage(*shop, kPanel);
    AddText(*Group(*shop, "Label"), "SHOP", 50, kLight, TextAnchor::MiddleCenter);
    RectTransform* shopDot = Pin(*shop, "ShopBadge", {1, 1}, {10, 10}, {44, 44});
    AddImage(*shopDot, kBadge);
    // Both badges start hidden; the hub's references stored below are how other code turns them
    // on.
    shopDot->gameObject().SetActive(false);
    // Only a picture here. QuestPanel::Build finds it by the name "DailyTile", lets it take
    // presses and adds the button that opens the calendar, so a renamed tile would no longer open
    // anything.
    RectTransform* daily = Pin(home, "DailyTile", {1, 0}, {-40, 300}, {200, 120});
    AddImage(*daily, kPanel);
    AddText(*Group(*daily, "Label"), "GIFT", 50, kLight, TextAnchor::MiddleCenter);
    RectTransform* dailyDot = Pin(*daily, "DailyBadge", {1, 1}, {10, 10}, {44, 44});
    AddImage(*dailyDot, kBadge);
    dailyDot->gameObject().SetActive(false);
    r.shopBadge = &shopDot->gameObject();
    r.dailyBadge = &dailyDot->gameObject();
  }
  VideoOffersLayout::Build(home);
  r.settingsBar = BuildSettingsBar(home);
}

void PanelLayout::BuildTop(RectTransform& canvas, UIManager& hub) {
  // QuestPanel::Build searches the canvas for the name "Top" and, inside it, for "Alert", to slip
  // its own dialogs in just below the alert. Both names must stay as they are.
  RectTransform* top = Group(canvas, "Top");
  hub.references.energyPopup = BuildEnergyPopup(*top);
  hub.references.ratingPanel = BuildRating(*top);
  // Built after the purchase and rating pop-ups, so it covers them. The shop, the video panel and
  // the tutorial come later and would lie over it.
  BuildConsent(*top);
  ShopLayout::BuildShop(*top, hub);
  hub.references.rvPanel = RVPanel::Build(*top);
  TutorialLayout::Build(*top);  // under the alert: the skip question shows over the tutorial
  BuildAlert(*top);  // over every pop-up
  HouseVideo::Build(*top);  // the house advertisement covers even an alert
}
