#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game: a window where there
# is a display, a headless match with a printed summary where there is none. Extra arguments
# go to the game (see `vantrel --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vantrel
args=("$@")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && [[ ! " ${args[*]} " =~ " --headless " ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/src/main/vantrel "${args[@]}"
