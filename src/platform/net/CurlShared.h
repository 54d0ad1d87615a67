// CurlShared: what the libcurl clients (HTTP, mail) have in common: libcurl's one-time global
// start (with a warning when names resolve synchronously), and seconds as libcurl's
// milliseconds, the options every transfer gets, and one step of a multi handle. Desktop
// only, like the clients.
#pragma once

#include <functional>
#include <string>

namespace CurlShared {
void InitOnce();                    // any thread; runs curl_global_init once per process
long Milliseconds(float seconds);   // at least 1: libcurl reads 0 as "no time-out"
// What every transfer of ours is set to (`easy` is a CURL*): `transfer` as its private
// pointer, `errorBuffer` (CURL_ERROR_SIZE bytes) for its message, no signals, the resolver
// thread let go on a time-out, both time-outs, and the peer's certificate and name verified
// (against `caBundlePath` when not empty).
void SetCommonOptions(void* easy, void* transfer, char* errorBuffer, float connectTimeoutSeconds,
                      float timeoutSeconds, const std::string& caBundlePath);
// Advances every transfer of `multi` (a CURLM*) as far as its sockets allow right now, never
// waiting, then hands each finished one to `finished`: its CURLOPT_PRIVATE pointer and its
// CURLcode. The callback may remove the finished easy handle.
void Perform(void* multi, const std::function<void(void* transfer, int code)>& finished);
}  // namespace CurlShared
