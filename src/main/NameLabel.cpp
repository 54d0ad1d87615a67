/*
 * Builds the floating name of a participant and keeps its pieces in step. MakeNameLabel creates
 * the children under fixed names and NameLabel::Awake finds them again by those names, so the two
 * must agree, and the component is added once the children exist. From then on LateUpdate reacts
 * to what others set on the label: the text, the medal's visibility and the wearer's rank.
 */
#include "main/NameLabel.h"

#include "main/Cameras.h"
#include "looks/Sprites.h"
#include "match/FollowTarget.h"
#include "match/Player.h"
#include "match/PlayerName.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"

namespace {
constexpr float kCharacterSize = 0.78f;  // arena units per em
constexpr float kMedalSize = 0.95f;      // arena units across
constexpr float kMedalGap = 0.12f;       // between the medal and the name
// Positive z leads away from the camera, so the copy lies just behind the name, while the digit's
// negative z brings it in front of the medal.
const Vec3 kShadowOffset{0.05f, -0.05f, 0.01f};
const Vec3 kDigitOffset{0, -0.12f, -0.01f};  // on the medal's face, below its ribbon
const Color kTextColor{1, 1, 1, 1};
const Color kShadowColor{0.05f, 0.08f, 0.15f, 0.55f};
const Color kMedalColors[3] = {{1.0f, 0.80f, 0.22f, 1}, {0.80f, 0.84f, 0.92f, 1}, {0.90f, 0.58f, 0.32f, 1}};
const char* const kDigits[3] = {"1", "2", "3"};

// Blue is cut more than red, which keeps the digit a warm, dark shade of its medal: gold (1, 0.80,
// 0.22) becomes (0.5, 0.36, 0.088).
Color Darker(Color c) { return {c.r * 0.5f, c.g * 0.45f, c.b * 0.4f, 1}; }
}  // namespace

const Vec3 NameLabel::kFollowOffset{0, 1.55f, -1.6f};

void NameLabel::Awake() {
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    if (o.name == "Text") _text = o.GetComponent<TextMesh>();
    if (o.name == "Shadow") _shadow = o.GetComponent<TextMesh>();
    if (o.name == "Rank") _medal = o.GetComponent<SpriteRenderer>();
  }
  if (_medal)
    if (Transform* digit = _medal->transform().Find("Digit")) _digit = digit->gameObject().GetComponent<TextMesh>();
}

void NameLabel::LateUpdate() {
  // The layout is redone when the text differs from the one last laid out. _first forces one pass,
  // since an empty name equals the initial _laidOut and would leave the medal unplaced.
  if (_text && (_first || _text->text != _laidOut)) {
    _first = false;
    _laidOut = _text->text;
    if (_shadow) _shadow->text = _laidOut;
    if (_medal) {
      const float halfWidth = _text->LocalSize().x * 0.5f;
      // Half the name, the gap and half the medal to the left of the origin: a name 3 units wide
      // puts the medal's centre at -(1.5 + 0.12 + 0.475) = -2.095.
      _medal->transform().localPosition = {-(halfWidth + kMedalGap + kMedalSize * 0.5f), 0.05f, 0};
    }
  }
  if (!_medal) return;
  // The match shows the medal of ranks 0 to 2; which one is its wearer's rank.
  const FollowTarget* follow = gameObject().GetComponent<FollowTarget>();
  const Player* wearer = follow && follow->target ? follow->target->GetComponent<Player>() : nullptr;
  // -1 means no rank to show: the medal is hidden, the label follows no player, or the index lies
  // outside 0 to 2, the range of the colour and digit tables.
  const int rank = _medal->visible && wearer && wearer->curPlayerIndex >= 0 && wearer->curPlayerIndex < 3 ? wearer->curPlayerIndex : -1;
  // Set before the early return below, because the digit has its own visible flag and must
  // disappear along with the medal.
  if (_digit) _digit->visible = rank >= 0;
  // _rank keeps the last rank painted even while the medal is hidden, so coming back at the same
  // rank needs no repaint.
  if (rank < 0 || rank == _rank) return;
  _rank = rank;
  _medal->color = kMedalColors[rank];
  if (_digit) {
    _digit->text = kDigits[rank];
    _digit->color = Darker(kMedalColors[rank]);
  }
}

GameObject* MakeNameLabel(Scene& scene) {
  GameObject* label = scene.CreateObject("PlayerName");
  label->transform().Rotate({Cameras::kTilt, 0, 0});
  label->AddComponent<FollowTarget>()->offset = NameLabel::kFollowOffset;

  // The parent decides what a piece moves with: the digit hangs from the medal and shifts along
  // when LateUpdate moves it.
  auto text = [&](const char* name, Transform& parent, Vec3 at, Color color, float size) {
    GameObject* o = scene.CreateObject(name, &parent);
    o->transform().localPosition = at;
    auto* t = o->AddComponent<TextMesh>();
    t->characterSize = size;
    t->color = color;
    t->drawOrder = NameLabel::kTextDrawOrder;
    return t;
  };
  // Made in drawing order: within the one text batch the dark copy lies under the name.
  text("Shadow", label->transform(), kShadowOffset, kShadowColor, kCharacterSize);
  TextMesh* name = text("Text", label->transform(), {0, 0, 0}, kTextColor, kCharacterSize);

  GameObject* rank = scene.CreateObject("Rank", &label->transform());
  auto* medal = rank->AddComponent<SpriteRenderer>();
  medal->texture = Sprites::Medal();
  medal->size = {kMedalSize, kMedalSize};
  medal->drawOrder = NameLabel::kMedalDrawOrder;
  medal->visible = false;
  text("Digit", rank->transform(), kDigitOffset, Color::White(), kCharacterSize * 0.62f)->visible = false;

  auto* player = label->AddComponent<PlayerName>();
  player->txtPlayerName = name;
  player->imgRanking = medal;
  player->indexSprite = {Sprites::Medal(), Sprites::Medal(), Sprites::Medal()};
  label->AddComponent<NameLabel>();
  return label;
}
