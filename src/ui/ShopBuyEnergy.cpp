/*
 * Runs one purchase from choosing an amount to adding the lives. showPopup resets the amount and
 * wires the buttons; holding plus or minus runs the Hold routine, and each change goes through
 * updateMoney, which clamps the amount and refreshes both labels. buyEnergy merely asks; the coins
 * are taken in confirmedBuyEnergy, which checks the balance again because time passes while the
 * question is open.
 */
#include "ui/ShopBuyEnergy.h"

#include "game/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AlertController.h"
#include "ui/HoldButton.h"

namespace {
int Coins() { return GameManager::api() ? GameManager::api()->Coins() : 0; }

void Alert(const std::string& text, AlertController::Action ok = {}, bool cancel = false) {
  if (AlertController* alert = AlertController::api()) alert->showAlert(text, std::move(ok), cancel);
}
}  // namespace

void ShopBuyEnergy::showPopup() {
  currentEnergy = 1;
  updateMoney();
  // Set, not added: a pop-up shown again must not run its buttons twice.
  for (const Ref<Button>* b : {&btnBuy, &btnCancel, &btnClose})
    if (*b) (*b)->onClick.RemoveAllListeners();
  if (btnBuy) btnBuy->onClick.AddListener([this] { buyEnergy(); });
  if (btnCancel) btnCancel->onClick.AddListener([this] { closePopup(); });
  if (btnClose) btnClose->onClick.AddListener([this] { closePopup(); });
  // The listener copies the step through s = step, since the loop's own variables are gone by the
  // time a finger presses.
  for (auto [button, step] : {std::pair{&btnPlus, 1}, std::pair{&btnMinus, -1}}) {
    if (!*button) continue;
    (*button)->onPress.RemoveAllListeners();
    (*button)->onRelease.RemoveAllListeners();
    (*button)->onPress.AddListener([this, s = step] { onButonPress(s); });
    (*button)->onRelease.AddListener([this] { onButtonRelease(); });
  }
  gameObject().SetActive(true);
}

void ShopBuyEnergy::updateMoney() {
  const int coins = Coins();
  // With 1700 coins at 500 each, an amount of 4 costs 2000 and is cut to 1700 / 500 = 3. With 300
  // coins the division gives 0, which the next line raises to 1, so the labels still show a real
  // price.
  if (coins < currentEnergy * pricePerEnergy) currentEnergy = coins / pricePerEnergy;
  if (currentEnergy <= 0) currentEnergy = 1;
  if (txtEnergyAmount) txtEnergyAmount->text = std::to_string(currentEnergy);
  if (txtPrice) txtPrice->text = std::to_string(pricePerEnergy * currentEnergy);
}

void ShopBuyEnergy::onButonPress(int amount) {
  updateMoney();
  amountDirection = amount;
  onPress = true;
  if (_hold) StopCoroutine(_hold);
  _hold = StartCoroutine(Hold());
}

// Steps first and waits afterwards, so a short tap counts once. Held for 0.6 s, it steps at about
// 0, 0.5, 0.55 and 0.6 s. The waits run on real time.
Routine ShopBuyEnergy::Hold() {
  currentEnergy += amountDirection;
  updateMoney();
  co_await WaitRealtime(kFirstRepeat);
  while (onPress) {
    currentEnergy += amountDirection;
    updateMoney();
    co_await WaitRealtime(kRepeat);
  }
}

void ShopBuyEnergy::onButtonRelease() {
  onPress = false;
  if (_hold) StopCoroutine(_hold);
  _hold = {};
}

void ShopBuyEnergy::buyEnergy() {
  const int price = pricePerEnergy * currentEnergy;
  if (Coins() < price) {
    Alert("Not enough gold to buy Energy");
    return;
  }
  Alert("Use <color=#FDCF00>" + std::to_string(price) + " Gold</color> to buy <color=#3B77AE>" +
            std::to_string(currentEnergy) + " Energy</color>",
        [this] { confirmedBuyEnergy(); }, true);
}

void ShopBuyEnergy::confirmedBuyEnergy() {
  GameManager* game = GameManager::api();
  if (!game) return;
  // Cuts the amount to what the balance still pays for: 3 confirmed with 1100 coins left becomes 2
  // for 1000. With too few for even one, the amount stays 1 and SpendCoins has to refuse it.
  if (Coins() < pricePerEnergy * currentEnergy) updateMoney();
  const int amount = currentEnergy;
  // The coins may have gone since the question (or never paid for one): nothing is spent.
  if (!game->SpendCoins(pricePerEnergy * amount)) {
    Alert("Not enough gold to buy Energy");
    return;
  }
  game->setLifeCount(game->lifeCount() + amount);
  Alert("You buy <color=#3B77AE>" + std::to_string(amount) + " Energy</color> successfull", [this] { closePopup(); });
}

void ShopBuyEnergy::closePopup() {
  for (const Ref<Button>* b : {&btnBuy, &btnCancel, &btnClose})
    if (*b) (*b)->onClick.RemoveAllListeners();
  // Ends a hold still in progress, so the amount does not run on behind a closed pop-up.
  onButtonRelease();
  gameObject().SetActive(false);
}
