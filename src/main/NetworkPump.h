// NetworkPump: the game's HTTP client, polled once a frame so answers arrive on the frame
// thread; the name service and the remote settings use it.
#pragma once

#include <memory>

#include "platform/scene/Component.h"

class HttpClient;

class NetworkPump : public Component {
public:
  void Awake() override;      // makes the client and hands it to the name service
  void Update() override;     // one poll: never waits
  void OnDestroy() override;  // pending requests are cancelled without calls

private:
  std::unique_ptr<HttpClient> _client;
};
