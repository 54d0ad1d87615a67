// EventBatch: one analytics batch as the game posts it to /events (application/json):
//
//   {"install":"3f9c...", "events":[{"seq":17,"name":"Play_Game_3","at":1766649600000}, ...]}
//
// - install: the installation's random identifier, 8..64 of [0-9A-Za-z_-].
// - seq: the event's number within that installation, 1..2^53; (install, seq) is stored once,
//   so a batch sent again after a lost answer adds nothing.
// - name: 1..kMaxNameBytes of [0-9A-Za-z_.-] (the game's event names are built that way).
// - at: when the event happened, Unix milliseconds (wall clock), 0..2^53.
// - At most kMaxEvents events; none is a valid batch (the readiness check sends one).
// A batch with any fault is refused whole: nothing of it is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AnalyticsEvent {
  int64_t seq = 0;
  std::string name;
  int64_t atMs = 0;
};

struct EventBatch {
  static constexpr size_t kMaxEvents = 500;
  static constexpr size_t kMaxNameBytes = 100;

  std::string install;
  std::vector<AnalyticsEvent> events;

  // The batch in `body`, or none with the reason in `why`.
  static std::optional<EventBatch> Parse(std::string_view body, std::string& why);
};
