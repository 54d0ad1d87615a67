/*
 * Tints its renderer on the first enabling and skips later ones.
 */
#include "match/EndGameZone.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

void EndGameZone::OnEnable() {
  if (_colored) return;
  _colored = true;
  Renderer* renderer = gameObject().GetComponent<Renderer>();
  if (!renderer) return;
  // Reads the current block first so its other properties survive.
  renderer->GetPropertyBlock(propBlock);
  propBlock.SetColor("_Color", Color);
  renderer->SetPropertyBlock(propBlock);
}
