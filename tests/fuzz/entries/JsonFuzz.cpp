// JSON text from outside (settings, names, remote settings, content), then the loose value
// conversions the game applies to what it finds. Written JSON reads back as the same value.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "common/GameExtension.h"
#include "common/ObjectExtention.h"
#include "platform/core/Json.h"

namespace {
// The first five conversions only have to return, whatever the value's kind. The last three must
// also answer by kind: for [1, 2] castToList gives a list, while castToListInt must give nothing.
void Convert(const Json& value) {
  (void)ObjectExtention::toInt(value);
  (void)ObjectExtention::toLong(value);
  (void)ObjectExtention::toFloat(value);
  (void)ObjectExtention::toBool(value);
  (void)ObjectExtention::toText(value);
  FUZZ_CHECK(ObjectExtention::toDictionary(value).has_value() == value.is_object());
  FUZZ_CHECK(ObjectExtention::castToList(value).has_value() == value.is_array());
  FUZZ_CHECK(!ObjectExtention::castToListInt(value).has_value());
}
}  // namespace

int FuzzJson(const uint8_t* data, size_t size) {
  FuzzQuiet();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Json> doc = ParseJson(text);
  const std::optional<Json> object = GameExtension::convertStringToJson(text);
  const std::optional<Json> list = GameExtension::convertStringToJsonToList(text);
  // Both helpers must agree with ParseJson: "[1]" yields a list and no object, and text that does
  // not parse yields neither.
  FUZZ_CHECK(object.has_value() == (doc && doc->is_object()));
  FUZZ_CHECK(list.has_value() == (doc && doc->is_array()));
  if (!doc) return 0;

  const std::string written = WriteJson(*doc);
  const std::optional<Json> again = ParseJson(written);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(*again == *doc);
  // Compared with the first written text, not the input, whose spacing may differ.
  FUZZ_CHECK(WriteJson(*again) == written);

  Convert(*doc);
  // Goes one level down only, and stops after 64 elements so that a huge array stays cheap to run.
  if (doc->is_structured()) {
    size_t seen = 0;
    for (const Json& element : *doc) {
      Convert(element);
      if (++seen == 64) break;
    }
  }
  return 0;
}
