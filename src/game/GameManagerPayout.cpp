// GameManager: the end screen's payout of a match, safe against a kill of the game.
//
// The store writes one key per transaction, so the payout is three durable steps: the record
// "before;amount", the new balance, the record cleared. At start-up the balance tells which
// steps were done: still `before` (killed after the record) pays the amount; `before + amount`
// (killed after the balance) only clears the record.
#include <limits>
#include <string>

#include "common/ObjectExtention.h"
#include "game/GameManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kTag = "ECONOMY";

int Plus(int coins, int nb) { return nb > std::numeric_limits<int>::max() - coins ? std::numeric_limits<int>::max() : coins + nb; }
}  // namespace

void GameManager::PayMatchCoins(int nb) {
  if (nb <= 0) {
    AddCoins(std::max(nb, 0));  // the balance is stored and shown all the same
    return;
  }
  PlayerPrefs::SetString(endGamePayout, std::to_string(_coins) + ";" + std::to_string(nb));
  AddCoins(nb);
  PlayerPrefs::DeleteKey(endGamePayout);
}

void GameManager::settleMatchPayout() {
  if (!PlayerPrefs::HasKey(endGamePayout)) return;
  const std::string record = PlayerPrefs::GetString(endGamePayout, "");
  PlayerPrefs::DeleteKey(endGamePayout);
  const size_t cut = record.find(';');
  const std::optional<int64_t> before = cut == std::string::npos ? std::nullopt : ObjectExtention::TryParseInteger(record.substr(0, cut));
  const std::optional<int64_t> amount = cut == std::string::npos ? std::nullopt : ObjectExtention::TryParseInteger(record.substr(cut + 1));
  if (!before || !amount || *before < 0 || *amount <= 0 || *before > std::numeric_limits<int>::max() ||
      *amount > std::numeric_limits<int>::max()) {
    Log::Warning(kTag, "'" + endGamePayout + "' is damaged ('" + record + "'): the balance is kept as stored");
    return;
  }
  if (_coins == int(*before)) {
    Log::Info(kTag, "a match's payout of " + std::to_string(*amount) + " coins was cut short: paid now");
    AddCoins(int(*amount));
  } else if (_coins != Plus(int(*before), int(*amount))) {
    Log::Warning(kTag, "'" + endGamePayout + "' does not match the balance (" + std::to_string(_coins) + ", record '" +
                           record + "'): the balance is kept as stored");
  }
}
