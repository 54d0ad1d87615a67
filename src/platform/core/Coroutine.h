// Coroutine: the one place that picks the coroutine header. g++ and current libc++ have
// <coroutine>; the web toolchain's libc++ 14 still keeps it in <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>) && !defined(VANTREL_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
