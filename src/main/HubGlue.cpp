#include "main/HubGlue.h"

#include <optional>
#include <string>

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progression/InventoryManager.h"
#include "progression/QuestController.h"
#include "ui/HomeSkinPreview.h"
#include "ui/IntroController.h"
#include "ui/QuestPanel.h"
#include "ui/RatingPanel.h"
#include "ui/UIManager.h"

void WireHubGlue(UIManager& hub, GameManager& game, QuestPanel* quests) {
  Canvas* canvas = hub.references.canvas.get();

  // The tutorial's end points at the quests: the home's quest button, then the current quest's
  // go button in the panel it opens.
  if (IntroController* intro = canvas ? canvas->Find<IntroController>("Tutorial") : nullptr; intro && quests) {
    intro->questButton = [tile = Ref<Button>(canvas->Find<Button>("QuestTile"))]() -> Button* { return tile.get(); };
    intro->curQuestGo = [view = Ref<QuestPanel>(quests)]() -> Button* { return view ? view->getBtnGo() : nullptr; };
  }

  // A quest reward collected makes the rating offer due when the player is back over home.
  if (QuestController* controller = quests ? quests->quests : nullptr) {
    controller->views.reward = [shown = std::move(controller->views.reward)](const QuestInfo& collected) {
      if (UIManager* h = UIManager::Instance) h->isReceivedQuestReward = true;
      if (shown) shown(collected);
    };
  }

  // The rating panel hides the turning car while it shows, and brings it back when it closes.
  if (RatingPanel* rating = hub.references.ratingPanel.get())
    if (HomeSkinPreview* preview = hub.references.homeSkin.get()) rating->homeSkinPreview = preview->SkinContainer;

  // The free gift's skin: any kind for a big gift, otherwise a zone, trail or emoji.
  game.unLockRandomItem = [](bool anyKind) -> std::optional<std::string> {
    InventoryManager* inv = InventoryManager::instance;
    std::string icon = inv ? inv->unLockRandomItem(anyKind ? 1 : -1, 1, 1, 1) : std::string();
    if (icon.empty()) return std::nullopt;
    return icon;
  };
}
