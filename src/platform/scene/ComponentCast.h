// ComponentCast<T>(c): dynamic_cast<T*>(c) for a component, remembering per dynamic type where
// T sits in it. GetComponent and the UI's per-frame walks ask the same few questions of the
// same few classes thousands of times a frame, and a failed dynamic_cast walks the whole class
// tree each time (by name comparisons with libstdc++, by virtual calls in wasm). The answer
// depends only on the object's class: a complete object of one class always has its T part at
// the same distance from its Component part (none when T is not a base, or an ambiguous one).
//
// Each T keeps a small table per thread, keyed by the class's type_info; a class not found
// there is asked again with dynamic_cast, so a full table costs time, never a wrong answer.
// Asked during a constructor or destructor, typeid and dynamic_cast both see the class being
// built, so the answer matches dynamic_cast's there too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Component.h"

template <class T> T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    struct Slot {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;  // bytes from the Component part to the T part
      bool is = false;
    };
    static constexpr unsigned kSlotBits = 6;
    thread_local Slot slots[1u << kSlotBits];
    const std::type_info* type = &typeid(*c);
    // Two slots a class: the one its address hashes to and the next; a new class goes first and
    // moves the one there to second place, so two classes on one slot do not evict each other.
    const size_t home = size_t((uint64_t(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    Slot& first = slots[home];
    Slot& second = slots[(home + 1) & ((1u << kSlotBits) - 1)];
    const Slot* slot = first.type == type ? &first : second.type == type ? &second : nullptr;
    if (!slot) {
      T* t = dynamic_cast<T*>(c);
      second = first;
      first = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0, t != nullptr};
      return t;
    }
    return slot->is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot->offset) : nullptr;
  }
}

template <class T> const T* ComponentCast(const Component* c) { return ComponentCast<const T>(const_cast<Component*>(c)); }
