/*
 * Owns one HTTP client, lends it as a raw pointer to its three users, and takes those pointers
 * back before the client is destroyed.
 */
#include "main/NetworkPump.h"

#include "bots/NameManager.h"
#include "game/GameConfigData.h"
#include "game/PopupVideoReward.h"
#ifdef __EMSCRIPTEN__
#include "platform/net/FetchHttpClient.h"
using PlatformHttpClient = FetchHttpClient;  // the page's fetch
#else
#include "platform/net/CurlHttpClient.h"
using PlatformHttpClient = CurlHttpClient;
#endif

void NetworkPump::Awake() {
  _client = std::make_unique<PlatformHttpClient>();
  NameManager::http = _client.get();
  GameConfigData::http = _client.get();
  PopupVideoReward::http = _client.get();
}

void NetworkPump::Update() { _client->Poll(); }

void NetworkPump::OnDestroy() {
  // A pointer is cleared only while it still holds this client, so one that was set to another
  // client meanwhile survives.
  if (NameManager::http == _client.get()) NameManager::http = nullptr;
  if (GameConfigData::http == _client.get()) GameConfigData::http = nullptr;
  if (PopupVideoReward::http == _client.get()) PopupVideoReward::http = nullptr;
  _client.reset();
}
