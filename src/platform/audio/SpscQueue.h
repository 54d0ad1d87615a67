// SpscQueue: a fixed-size ring of plain values between exactly one producer thread and one
// consumer thread, without locks or allocation (the audio commands from the frame thread to
// the audio device's thread).
//
// - TryPush only on the producer thread, TryPop only on the consumer thread; either may run
//   while the other does. A value pushed is seen whole by the pop that takes it (release on
//   the index store, acquire on its load), along with everything written before the push.
// - A full queue refuses the push (false): the producer decides what a lost value means.
// - Capacity is a power of two; one slot per value, all of them usable.
#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>

template <class T, size_t Capacity>
class SpscQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "SpscQueue: Capacity must be a power of two");
  static_assert(std::is_trivially_copyable_v<T>, "SpscQueue: values are copied as plain data");
  static_assert(std::atomic<size_t>::is_always_lock_free, "SpscQueue: needs lock-free atomics");

public:
  bool TryPush(const T& value) {  // producer thread
    const size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _headSeen == Capacity) {
      _headSeen = _head.load(std::memory_order_acquire);
      if (tail - _headSeen == Capacity) return false;
    }
    _items[tail & kMask] = value;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }

  bool TryPop(T& value) {  // consumer thread
    const size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tailSeen) {
      _tailSeen = _tail.load(std::memory_order_acquire);
      if (head == _tailSeen) return false;
    }
    value = _items[head & kMask];
    _head.store(head + 1, std::memory_order_release);
    return true;
  }

  static constexpr size_t capacity() { return Capacity; }

private:
  static constexpr size_t kMask = Capacity - 1;

  // Each side's index and its cached copy of the other's sit on their own cache lines, so the
  // two threads do not fight over one line on every value.
  alignas(64) std::atomic<size_t> _head{0};  // written by the consumer
  size_t _tailSeen = 0;                      // consumer's last look at _tail
  alignas(64) std::atomic<size_t> _tail{0};  // written by the producer
  size_t _headSeen = 0;                      // producer's last look at _head
  alignas(64) T _items[Capacity];
};
