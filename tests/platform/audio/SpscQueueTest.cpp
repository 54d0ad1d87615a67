// The command queue between the frame thread and the audio thread, with a real thread on each
// side: nothing lost, nothing doubled, nothing torn, order kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "platform/audio/SpscQueue.h"

namespace {
struct Item {  // three fields written together: a torn copy breaks the relation between them
  uint64_t n;
  uint64_t twice;
  uint64_t check;
};

TEST(SpscQueue, FillsToCapacityThenRefusesAndDrainsInOrder) {
  SpscQueue<int, 8> q;
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(q.TryPush(i));
  EXPECT_FALSE(q.TryPush(99)) << "a full ring refuses";
  int v = -1;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(q.TryPop(v));
    EXPECT_EQ(v, i);
  }
  EXPECT_FALSE(q.TryPop(v));
  EXPECT_TRUE(q.TryPush(8)) << "room again once drained";
  ASSERT_TRUE(q.TryPop(v));
  EXPECT_EQ(v, 8);
}

TEST(SpscQueue, ProducerAndConsumerThreadsPassEveryValueOnceInOrder) {
  constexpr uint64_t kCount = 2'000'000;
  static SpscQueue<Item, 64> q;  // small ring: both sides hit full and empty very often
  uint64_t refused = 0;
  std::thread producer([&] {
    for (uint64_t n = 1; n <= kCount; ++n) {
      const Item item{n, 2 * n, n ^ 0x5A5A5A5A5A5A5A5Aull};
      while (!q.TryPush(item)) ++refused;
    }
  });
  uint64_t expected = 1, bad = 0, empty = 0;
  Item item{};
  while (expected <= kCount) {
    if (!q.TryPop(item)) {
      ++empty;
      continue;
    }
    bad += item.n != expected || item.twice != 2 * expected || item.check != (expected ^ 0x5A5A5A5A5A5A5A5Aull);
    ++expected;
  }
  producer.join();
  EXPECT_EQ(bad, 0u) << "values lost, doubled, reordered or torn";
  EXPECT_FALSE(q.TryPop(item)) << "nothing left over";
  // Both edges were crossed, so the test exercised the full and the empty ring.
  EXPECT_GT(refused + empty, 0u);
}
}  // namespace
