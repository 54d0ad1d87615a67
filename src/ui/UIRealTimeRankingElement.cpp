/*
 * Fills one ranking row from values the caller supplies and keeps none of them itself. The two
 * texts are checked separately, so a row lacking one still updates the other.
 */
#include "ui/UIRealTimeRankingElement.h"

#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

std::string UIRealTimeRankingElement::RowText(float percent, const std::string& pseudo) {
  char share[32];
  std::snprintf(share, sizeof share, "%.2f", double(percent));
  return std::string(share) + "% - " + pseudo;
}

void UIRealTimeRankingElement::Set(float percent, const std::string& pseudo, int position, float /*offset*/) {
  if (scoreText) scoreText->text = RowText(percent, pseudo);
  if (positon) positon->text = std::to_string(position);
}

void UIRealTimeRankingElement::SetDisplay(bool shown) {
  // The object is switched only on a real change, so repeating the same value leaves it untouched.
  if (gameObject().activeSelf() != shown) gameObject().SetActive(shown);
}

void UIRealTimeRankingElement::SetBarColor(Color mainColor, Color /*shadowColor*/, Color /*scoreColor*/) {
  if (scoreText) scoreText->color = mainColor;
}

bool UIRealTimeRankingElement::shown() const { return gameObject().activeSelf(); }
