/*
 * Checks a request body from the outside in: the object, the install text, the list and its
 * length, then each event's seq, at and name. The first fault ends the parse with a reason in
 * `why` and no batch, so a caller never gets a partial one. Fields it does not look for are
 * ignored, and repeated seq values within a batch pass.
 */
#include "server/EventBatch.h"

#include <algorithm>

#include "platform/core/Json.h"

namespace {
constexpr int64_t kMaxExactInteger = int64_t(1) << 53;  // what every JSON reader keeps exact

// Letters, digits, "_" and "-"; with `dot` also "." (event names carry item identifiers).
bool IsWordChar(char c, bool dot) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' ||
         (dot && c == '.');
}

bool AllWord(std::string_view text, bool dot) {
  // True for empty text, so callers check the length themselves.
  return std::all_of(text.begin(), text.end(), [dot](char c) { return IsWordChar(c, dot); });
}

// A whole number in 0..2^53 written as a JSON integer (never 1.5, "1", true or 1e3).
std::optional<int64_t> WholeNumber(const Json& value, int64_t smallest) {
  int64_t n = 0;
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    // Compared while still unsigned: a value of 2^63 or more would turn negative in the cast.
    // 9007199254740992 passes, 9007199254740993 does not.
    if (u > uint64_t(kMaxExactInteger)) return std::nullopt;
    n = int64_t(u);
  } else if (value.is_number_integer()) {
    // Negative numbers arrive here and fail the range test below.
    n = value.get<int64_t>();
  } else {
    return std::nullopt;
  }
  if (n < smallest || n > kMaxExactInteger) return std::nullopt;
  return n;
}
}  // namespace

std::optional<EventBatch> EventBatch::Parse(std::string_view body, std::string& why) {
  const std::optional<Json> doc = ParseJson(body);
  if (!doc || !doc->is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  EventBatch batch;
  const auto install = doc->find("install");
  if (install == doc->end() || !install->is_string()) {
    why = "no \"install\" text";
    return std::nullopt;
  }
  batch.install = install->get<std::string>();
  if (batch.install.size() < 8 || batch.install.size() > 64 || !AllWord(batch.install, false)) {
    why = "\"install\" is not 8..64 letters, digits, _ or -";
    return std::nullopt;
  }
  const auto events = doc->find("events");
  if (events == doc->end() || !events->is_array()) {
    why = "no \"events\" list";
    return std::nullopt;
  }
  // Checked before the reserve and the loop, which caps both at kMaxEvents.
  if (events->size() > kMaxEvents) {
    why = "more than " + std::to_string(kMaxEvents) + " events";
    return std::nullopt;
  }
  batch.events.reserve(events->size());
  for (const Json& item : *events) {
    // The count of accepted events is also the zero-based index of this one: a fault in the third
    // event is reported as "event 2".
    const std::string at = "event " + std::to_string(batch.events.size()) + ": ";
    if (!item.is_object()) {
      why = at + "not an object";
      return std::nullopt;
    }
    AnalyticsEvent event;
    const auto seq = item.find("seq");
    const auto name = item.find("name");
    const auto when = item.find("at");
    std::optional<int64_t> n;
    // The assignment inside the condition keeps the number for event.seq when it passes.
    if (seq == item.end() || !(n = WholeNumber(*seq, 1))) {
      why = at + "\"seq\" is not a whole number from 1";
      return std::nullopt;
    }
    event.seq = *n;
    if (when == item.end() || !(n = WholeNumber(*when, 0))) {
      why = at + "\"at\" is not a whole number of milliseconds";
      return std::nullopt;
    }
    event.atMs = *n;
    if (name == item.end() || !name->is_string()) {
      why = at + "no \"name\" text";
      return std::nullopt;
    }
    event.name = name->get<std::string>();
    if (event.name.empty() || event.name.size() > kMaxNameBytes || !AllWord(event.name, true)) {
      why = at + "\"name\" is not 1.." + std::to_string(kMaxNameBytes) + " letters, digits, _, - or .";
      return std::nullopt;
    }
    batch.events.push_back(std::move(event));
  }
  return batch;
}
