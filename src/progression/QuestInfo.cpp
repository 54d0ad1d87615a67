/*
 * Turns authored quest JSON into QuestInfo values and refuses the whole input at the first fault.
 * ReadQuestGroups checks each group key as a quest type and hands every object under it to
 * QuestInfo::FromJson. That reads values through IntOf and TextOf, then classifies each gift by
 * its text. The reason for a refusal travels up in the caller's `error`, which may be null.
 */
#include "progression/QuestInfo.h"

#include <charconv>

namespace {
// A JSON decimal is cut toward zero (2.9 gives 2), but a text must be a whole number from end to
// end: "12" gives 12, while "12a", "2.9" and "" give none.
std::optional<int> IntOf(const Json& v) {
  if (v.is_number_integer()) return int(v.get<int64_t>());
  if (v.is_number()) return int(v.get<double>());
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    int out = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    if (ec == std::errc() && p == end) return out;
  }
  return std::nullopt;
}

std::string TextOf(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  return v.dump();
}

// Returns false so that a bool caller can return it directly; callers with an optional result drop
// it through the comma operator and return nullopt.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}
}  // namespace

std::optional<ItemGift> SplitItemGift(std::string_view text) {
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 >= text.size()) return std::nullopt;
  return ItemGift{std::string(text.substr(0, dash)), std::string(text.substr(dash + 1))};
}

// An unknown word counts as an item, so a misspelt "glod" is refused only later, when FromJson
// finds no "-" to split it at.
GiftType GiftTypeOf(std::string_view g) {
  if (g == "gold") return GiftType::Gold;
  if (g == "normal_box") return GiftType::Normal_Box;
  if (g == "rare_box") return GiftType::Rare_Box;
  if (g == "unlockMap") return GiftType::UnlockMap;
  if (g == "energy") return GiftType::Energy;
  if (g == "minimap") return GiftType::MiniMap;
  return GiftType::Item;
}

bool QuestInfo::HasGold() const {
  for (const QuestGift& g : lstGift)
    if (g.type == GiftType::Gold && g.amount > 0) return true;
  return false;
}

std::optional<QuestInfo> QuestInfo::FromJson(const Json& o, int type, std::string* error) {
  if (!o.is_object()) return Fail(error, "a quest is not an object"), std::nullopt;
  for (const char* key : {"quest_id", "quest_name", "gift"})
    if (!o.contains(key)) return Fail(error, std::string("a quest has no \"") + key + "\""), std::nullopt;
  QuestInfo q;
  q.questType = type;
  const std::optional<int> id = IntOf(o["quest_id"]);
  if (!id) return Fail(error, "a quest id is not a number"), std::nullopt;
  q.questID = *id;
  q.questName = TextOf(o["quest_name"]);
  // An absent key succeeds and leaves `out` at its default, so a quest without "next_quest" keeps
  // -1; only a present but unreadable value fails.
  auto intKey = [&](const char* key, int& out) {
    if (!o.contains(key)) return true;
    const std::optional<int> v = IntOf(o[key]);
    if (!v) return Fail(error, "quest " + std::to_string(q.questID) + ": \"" + key + "\" is not a number");
    out = *v;
    return true;
  };
  // Video starts at 1, so a quest that leaves out "watch_video" still allows it, while the other
  // two flags must be asked for.
  int hard = 0, reset = 0, video = 1;
  if (!intKey("need", q.needStatus) || !intKey("is_hard", hard) || !intKey("reset", reset) ||
      !intKey("require_quest", q.questRequireCompleted) || !intKey("next_quest", q.nextQuestCompleted) ||
      !intKey("watch_video", video))
    return std::nullopt;
  q.isHardQuest = hard == 1;
  q.isResetByDay = reset == 1;
  q.isCanWatchVideo = video == 1;
  const Json& gifts = o["gift"];
  if (!gifts.is_array()) return Fail(error, "quest " + std::to_string(q.questID) + ": \"gift\" is not a list"), std::nullopt;
  for (const Json& g : gifts) {
    if (!g.is_object() || !g.contains("gift") || !g.contains("quantity"))
      return Fail(error, "quest " + std::to_string(q.questID) + ": a gift needs \"gift\" and \"quantity\""), std::nullopt;
    QuestGift gift;
    gift.gift = TextOf(g["gift"]);
    gift.quantity = TextOf(g["quantity"]);
    gift.type = GiftTypeOf(gift.gift);
    if (gift.type == GiftType::Item) {
      gift.item = SplitItemGift(gift.gift);
      if (!gift.item) return Fail(error, "quest " + std::to_string(q.questID) + ": gift \"" + gift.gift + "\" is not kind-id"), std::nullopt;
    } else if (gift.type != GiftType::UnlockMap) {
      // Map gifts skip this check because their quantity may be a name.
      const std::optional<int> n = IntOf(g["quantity"]);
      if (!n || *n < 0) return Fail(error, "quest " + std::to_string(q.questID) + ": gift amount \"" + gift.quantity + "\" is not a count"), std::nullopt;
      gift.amount = *n;
    }
    // Runs before the push, so HasGold sees only earlier gifts. Amounts 0, 50, 80 give 50: a zero
    // doesn't claim the place, and 80 finds it taken.
    if (gift.type == GiftType::Gold && q.questGold == 0 && !q.HasGold()) q.questGold = gift.amount;
    q.lstGift.push_back(std::move(gift));
  }
  return q;
}

std::optional<std::vector<QuestInfo>> ReadQuestGroups(const Json& groups, std::string* error) {
  if (!groups.is_object()) return Fail(error, "quest groups are not an object"), std::nullopt;
  std::vector<QuestInfo> out;
  for (const auto& [key, list] : groups.items()) {
    // The upper bound is the last enumerator and 1 is a gap in the enum, so "1" and "22" are
    // refused; a type added after the last needs this bound moved.
    const std::optional<int> type = IntOf(Json(key));
    if (!type || *type < 0 || *type > int(QuestType::BuyCarBonusSpeed) || *type == 1)
      return Fail(error, "\"" + key + "\" is not a quest type"), std::nullopt;
    if (!list.is_array()) return Fail(error, "quests of type " + key + " are not a list"), std::nullopt;
    for (const Json& o : list) {
      std::optional<QuestInfo> q = QuestInfo::FromJson(o, *type, error);
      if (!q) return std::nullopt;
      out.push_back(std::move(*q));
    }
  }
  return out;
}
