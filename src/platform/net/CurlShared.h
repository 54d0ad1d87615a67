// CurlShared: what the libcurl clients (HTTP, mail) have in common: libcurl's one-time global
// start (with a warning when names resolve synchronously), and seconds as libcurl's
// milliseconds. Desktop only, like the clients.
#pragma once

namespace CurlShared {
void InitOnce();                    // any thread; runs curl_global_init once per process
long Milliseconds(float seconds);   // at least 1: libcurl reads 0 as "no time-out"
}  // namespace CurlShared
