/*
 * Builds feature components from a JSON list and applies the validated ones. AddFeatures looks
 * each name up in a fixed table and makes a child object carrying the component and its state, but
 * applies nothing. Reset, run from Awake, walks the hierarchy and applies them, so features must
 * be in place before Awake or wait for another Reset.
 */
#include "game/FeatureManager.h"

#include <functional>
#include <utility>
#include <vector>

#include "game/FeatureMaps.h"
#include "game/FeatureMediumSpeed.h"
#include "game/FeatureNewCutAlgo.h"
#include "game/FeaturePokedex.h"
#include "game/FeatureSkin.h"
#include "game/FeatureSkinCoins.h"
#include "game/FeatureSkinGrowing.h"
#include "game/FeatureSlowerTrail.h"
#include "game/FeatureSpeed.h"
#include "game/FeatureWithoutCrown.h"
#include "game/FeatureZoom.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
constexpr const char* kTag = "FEATURES";

using Maker = AbstractFeature* (*)(GameObject&);
template <class T>
AbstractFeature* Make(GameObject& object) {
  return object.AddComponent<T>();
}
// A feature class missing here cannot be added from the list; the text must match the JSON name
// exactly, case included.
const std::pair<std::string_view, Maker> kFeatures[] = {
    {"FeatureMaps", Make<FeatureMaps>},
    {"FeatureMediumSpeed", Make<FeatureMediumSpeed>},
    {"FeatureNewCutAlgo", Make<FeatureNewCutAlgo>},
    {"FeaturePokedex", Make<FeaturePokedex>},
    {"FeatureSkin", Make<FeatureSkin>},
    {"FeatureSkinCoins", Make<FeatureSkinCoins>},
    {"FeatureSkinGrowing", Make<FeatureSkinGrowing>},
    {"FeatureSlowerTrail", Make<FeatureSlowerTrail>},
    {"FeatureSpeed", Make<FeatureSpeed>},
    {"FeatureWithoutCrown", Make<FeatureWithoutCrown>},
    {"FeatureZoom", Make<FeatureZoom>},
};

// A missing or non-text field reads as empty, so an entry whose state is the number 1 is logged
// and taken as Testing.
std::string TextField(const Json& item, const char* key) {
  const auto it = item.find(key);
  return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

void FeatureManager::Awake() {
  instance = this;
  Reset();
}

void FeatureManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FeatureManager::Reset() {
  std::vector<AbstractFeature*> features;
  gameObject().GetComponentsInChildren<AbstractFeature>(features, false);
  for (AbstractFeature* feature : features)
    if (feature->state == AbstractFeature::State::Validated) feature->OnApplyTesting();
}

int FeatureManager::AddFeatures(Scene& scene, GameObject& parent, std::string_view json) {
  const std::optional<Json> doc = ParseJson(json);
  // The default iterator only fills the place when there is no object; the next test checks doc
  // first, so it is never compared.
  const auto list = doc && doc->is_object() ? doc->find("features") : Json::const_iterator{};
  if (!doc || !doc->is_object() || list == doc->end() || !list->is_array()) {
    Log::Warning(kTag, "features list is not {\"features\": [...]}: no feature applies");
    return 0;
  }
  int added = 0;
  for (const Json& item : *list) {
    // An entry that is no object gets an empty name, matches nothing in the table and is skipped.
    const std::string name = item.is_object() ? TextField(item, "name") : std::string();
    Maker make = nullptr;
    for (const auto& [known, maker] : kFeatures)
      if (known == name) make = maker;
    if (!make) {
      Log::Warning(kTag, "unknown feature \"" + name + "\": skipped");
      continue;
    }
    const std::string state = TextField(item, "state");
    if (state != "Validated" && state != "Testing")
      Log::Warning(kTag, name + " has state \"" + state + "\": taken as Testing");
    // Made only once the name is known, so a skipped entry leaves no empty child.
    GameObject* child = scene.CreateObject(name, &parent.transform());
    AbstractFeature* feature = make(*child);
    feature->state = state == "Validated" ? AbstractFeature::State::Validated : AbstractFeature::State::Testing;
    feature->ABGroup = TextField(item, "ABGroup");
    ++added;
  }
  return added;
}
