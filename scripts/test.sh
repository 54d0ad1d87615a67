#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh            release build, all labels
#   scripts/test.sh asan       the same under AddressSanitizer + UndefinedBehaviorSanitizer
#   scripts/test.sh web        only the browser build's tests (label web, scripts/web.sh --test)
#   scripts/test.sh PRESET -L unit   extra arguments go to ctest
# The release run without extra arguments also runs the browser build's tests; they are skipped,
# with a line saying so, only where the browser toolchain cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift || true
if [[ "$preset" == "web" ]]; then
  exec scripts/web.sh --test
fi
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
if [[ "$preset" == "release" && $# -eq 0 ]]; then
  if scripts/install-deps.sh --web; then
    scripts/web.sh --test
  else
    echo "test.sh: SKIPPED the web tests: the browser toolchain (emscripten, chromium) could not be installed" >&2
  fi
fi
