#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Idempotent: packages already present are left alone. Quiet unless something fails.
#   scripts/install-deps.sh           build + tests
#   scripts/install-deps.sh --bench   also the benchmark peers
#   scripts/install-deps.sh --fuzz    also clang and libFuzzer (scripts/fuzz.sh)
#   scripts/install-deps.sh --web     also the browser build and its tests (Emscripten, Chromium,
#                                     dpkg-dev for SDL's source; node and npm when missing)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libgles-dev libegl-dev libglm-dev
  libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev libsqlite3-dev zlib1g-dev libcurl4-openssl-dev
  libstb-dev fonts-dejavu-core libcli11-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev libpolyclipping-dev
  ca-certificates openssl python3-aiosmtpd
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev libbox2d-dev libglu1-mesa-dev python3 python3-mapbox-earcut wrk nginx curl)
fi
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev llvm)  # llvm: the symbolizer the sanitizer reports and suppressions need
fi
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten chromium dpkg-dev python3)
  # A machine may carry its own Node.js build; Debian's packages only where there is none.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/vantrel-apt.log 2>&1; then
  $sudo apt-get update -qq >>/tmp/vantrel-apt.log 2>&1 || true
  if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >>/tmp/vantrel-apt.log 2>&1; then
    echo "install-deps: apt-get could not install: ${missing[*]}" >&2
    tail -n 20 /tmp/vantrel-apt.log >&2
    exit 1
  fi
fi
for p in "${missing[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
    || { echo "install-deps: package still missing: $p" >&2; exit 1; }
done
