// Number, list and colour texts as the store and the remote settings hand them over. A number
// read back from its own decimal text is the same; lists split and joined give the text back;
// every colour channel lies in [0, 1].
#include <limits>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "bots/ZoneData.h"
#include "common/GameExtension.h"
#include "common/ObjectExtention.h"
#include "common/StringExtension.h"

namespace {
// NaN fails as well, because both comparisons are false for it, so no separate finiteness test is
// needed.
void CheckChannels(Color c) {
  for (float channel : {c.r, c.g, c.b, c.a}) FUZZ_CHECK(channel >= 0 && channel <= 1);
}
}  // namespace

int FuzzNumbers(const uint8_t* data, size_t size) {
  FuzzQuiet();
  // Built from pointer and length, so zero bytes inside the input stay in the text instead of
  // ending it.
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const auto integer = ObjectExtention::TryParseInteger(text)) {
    // Two optionals are compared, so a second parse that fails counts as a mismatch too.
    FUZZ_CHECK(ObjectExtention::TryParseInteger(std::to_string(*integer)) == integer);
    FUZZ_CHECK(ObjectExtention::toLong(text, 7) == *integer);
    const bool fitsInt = *integer >= std::numeric_limits<int>::min() && *integer <= std::numeric_limits<int>::max();
    // The 7 is the fallback: 3000000000 parses and comes back whole from toLong, but lies outside
    // int, so toInt must give 7 rather than a wrapped value.
    FUZZ_CHECK(ObjectExtention::toInt(text, 7) == (fitsInt ? int(*integer) : 7));
    if (*integer >= 0) {
      std::string grouped = GameExtension::MoneyLongFormat(*integer);
      std::erase(grouped, ',');
      FUZZ_CHECK(grouped == std::to_string(*integer));
    }
  } else {
    FUZZ_CHECK(ObjectExtention::toLong(text, 7) == 7);
  }
  if (const auto real = ObjectExtention::TryParseFloat(text)) FUZZ_CHECK(std::isfinite(*real));
  // Unlike the optional above, this call has to return a number even for text that does not parse,
  // and that number must be finite as well.
  FUZZ_CHECK(std::isfinite(ObjectExtention::toFloat(text)));
  (void)ObjectExtention::TryParseBool(text);

  if (const auto f = ZoneData::ReadFloat(text)) {
    FUZZ_CHECK(std::isfinite(*f));
    // Exact equality, so FloatText must write enough digits to bring back the same float.
    FUZZ_CHECK(ZoneData::ReadFloat(ZoneData::FloatText(*f)) == f);
  }
  CheckChannels(GameExtension::ConvertHexStringToColor(text));

  const std::vector<std::string> parts = StringExtension::split(text, ',');
  // Empty text must split into one empty part, and "a,,b" into three; dropping empty parts would
  // break the join below.
  FUZZ_CHECK(!parts.empty());
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "," : "") + parts[i];
  FUZZ_CHECK(joined == text);
  if (parts.size() <= 64) {
    const std::vector<int> numbers = StringExtension::toListInt(parts);
    FUZZ_CHECK(numbers.size() == parts.size());
    // Counts are compared, not texts: a part that is no number still takes one place in the list,
    // but its spelling is lost.
    FUZZ_CHECK(StringExtension::split(StringExtension::convertListToString(numbers, ","), ',').size() == parts.size());
  }
  return 0;
}
