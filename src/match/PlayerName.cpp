/*
 * Writes the label's text and sets or hides its rank icon, skipping whichever part has no
 * reference set.
 */
#include "match/PlayerName.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

void PlayerName::setPlayerName(const std::string& name) {
  if (txtPlayerName) txtPlayerName->text = name;
}

void PlayerName::setPLayerIndex(int index) {
  SpriteRenderer* image = imgRanking.get();
  if (!image) return;
  const bool ranked = index >= 0 && index < 3 && size_t(index) < indexSprite.size() && indexSprite[size_t(index)];
  if (ranked) image->texture = indexSprite[size_t(index)];
  // A hidden icon keeps its last texture.
  image->visible = ranked;
}
