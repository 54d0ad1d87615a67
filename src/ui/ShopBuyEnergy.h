// ShopBuyEnergy: the energy purchase pop-up. The amount starts at 1 and is chosen with plus
// and minus buttons that step once when pressed, again after 0.5 s held, then every 0.05 s;
// it stays between 1 and what the coins pay for (1 when they pay for none). Buying asks for a
// confirmation, spends the price through GameManager::SpendCoins and adds the lives.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

class Button;
class HoldButton;
class Text;

class ShopBuyEnergy : public Component {
public:
  static constexpr float kFirstRepeat = 0.5f;  // seconds held before the steps repeat
  static constexpr float kRepeat = 0.05f;      // seconds between repeated steps

  int pricePerEnergy = 500;  // coins per life
  int currentEnergy = 1;
  int amountDirection = 0;
  bool onPress = false;
  Ref<Button> btnClose, btnBuy, btnCancel;
  Ref<HoldButton> btnPlus, btnMinus;
  Ref<Text> txtEnergyAmount, txtPrice;

  void showPopup();
  void onButonPress(int amount);
  void onButtonRelease();
  void buyEnergy();
  void confirmedBuyEnergy();
  void closePopup();
  void updateMoney();  // the amount validated against the coins, and shown

private:
  Routine Hold();
  RoutineHandle _hold;
};
