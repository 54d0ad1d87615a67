#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh            release build, all labels
#   scripts/test.sh asan       the same under AddressSanitizer + UndefinedBehaviorSanitizer
#   scripts/test.sh PRESET -L unit   extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
shift || true
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
