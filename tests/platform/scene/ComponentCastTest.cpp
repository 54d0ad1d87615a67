// ComponentCast answers exactly as dynamic_cast does, also once its answers are remembered:
// for bases at a distance from the Component part, interfaces beside it, ambiguous bases and
// more classes than its table has slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/ComponentCast.h"

namespace {
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
struct Padding {  // puts the Component part away from the start of the object
  virtual ~Padding() = default;
  double bytes[3] = {};
};
struct Base : Component {};
struct Derived : Base {};
struct Hears : Padding, Component, Listener {};  // Listener and Component both off the start
struct HearsToo : Derived, Listener {};
struct LeftEar : Listener {};
struct RightEar : Listener {};
struct TwoEars : Component, LeftEar, RightEar {};  // Listener is ambiguous: dynamic_cast says none
struct Deaf : Component {};
template <int N> struct Numbered : Padding, Base, Listener {
  char more[N + 1] = {};  // a different layout each
};

template <class T> void ExpectSame(Component* c, const std::string& what) {
  EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what;
  const Component* constant = c;
  EXPECT_EQ(ComponentCast<T>(constant), dynamic_cast<const T*>(constant)) << what << " (const)";
}

void ExpectAllSame(Component* c, const std::string& what) {
  ExpectSame<Base>(c, what + " as Base");
  ExpectSame<Derived>(c, what + " as Derived");
  ExpectSame<Listener>(c, what + " as Listener");
  ExpectSame<LeftEar>(c, what + " as LeftEar");
  ExpectSame<Hears>(c, what + " as Hears");
  ExpectSame<Component>(c, what + " as Component");
}

template <int... N> void AddNumbered(std::vector<std::pair<std::string, std::unique_ptr<Component>>>& out,
                                     std::integer_sequence<int, N...>) {
  (out.emplace_back("Numbered<" + std::to_string(N) + ">", std::make_unique<Numbered<N>>()), ...);
}
}  // namespace

TEST(ComponentCastTest, AnswersAsDynamicCastBeforeAndAfterRemembering) {
  std::vector<std::pair<std::string, std::unique_ptr<Component>>> objects;
  objects.emplace_back("Base", std::make_unique<Base>());
  objects.emplace_back("Derived", std::make_unique<Derived>());
  objects.emplace_back("Hears", std::make_unique<Hears>());
  objects.emplace_back("HearsToo", std::make_unique<HearsToo>());
  objects.emplace_back("TwoEars", std::make_unique<TwoEars>());
  objects.emplace_back("Deaf", std::make_unique<Deaf>());
  AddNumbered(objects, std::make_integer_sequence<int, 80>());  // more classes than slots
  // The interfaces really are away from the Component part, so a lost offset shows.
  auto* hears = static_cast<Hears*>(objects[2].second.get());
  ASSERT_NE(static_cast<void*>(static_cast<Listener*>(hears)), static_cast<void*>(static_cast<Component*>(hears)));

  for (int round = 0; round < 3; ++round)  // asked cold, then from the table, then after collisions
    for (auto& [name, object] : objects) ExpectAllSame(object.get(), name + " round " + std::to_string(round));
  // Two objects of one class share the remembered answer and each gets its own address.
  Hears other;
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(&other)), static_cast<Listener*>(&other));
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(hears)), static_cast<Listener*>(hears));
}

TEST(ComponentCastTest, NullGivesNull) {
  EXPECT_EQ(ComponentCast<Listener>(static_cast<Component*>(nullptr)), nullptr);
  EXPECT_EQ(ComponentCast<Base>(static_cast<const Component*>(nullptr)), nullptr);
}
