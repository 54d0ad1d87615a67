#!/usr/bin/env bash
# The browser build: installs what it needs, builds SDL2 and zlib from Debian's own sources and the game
# with Debian's Emscripten (the `web` preset), prints the compressed download size and serves
# the page on 127.0.0.1 for a browser to open.
#   scripts/web.sh [PORT]      build, then serve on http://127.0.0.1:PORT/ (8080 by default)
#   scripts/web.sh --build     build and print the size only
#   scripts/web.sh --test      build, then the web tests: the logic tests under node and the
#                              page in headless Chromium (ctest label web)
#   scripts/web.sh --screenshots HOME.png MATCH.png   build, then the page in a phone-sized
#                              headless Chromium: the home screen and a match
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-serve}"
jobs="${VANTREL_JOBS:-4}"

scripts/install-deps.sh --web
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds its node modules there

# SDL2's and zlib's sources from Debian (the versions of the machine's libsdl2 and zlib), with
# an apt setup of its own: one deb-src line made from the machine's Debian entry, lists and
# cache in build/, so the machine's apt configuration is never changed.
state="$PWD/build/debian-src-apt"
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$state/parts"
             -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o APT::Sandbox::User=root)
apt_ready=""
private_apt() {
  [[ -n "$apt_ready" ]] && return 0
  rm -rf "$state" && mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts" "$state/get"
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  python3 - "$codename" "$state/parts/debian-src.sources" <<'PY'
import glob, re, sys
codename, out = sys.argv[1], sys.argv[2]
entries = []
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for block in re.split(r"\n\s*\n", open(path).read()):
        fields = {}
        for line in block.splitlines():
            if ":" in line and not line.lstrip().startswith("#"):
                key, value = line.split(":", 1)
                fields[key.strip().lower()] = value.strip()
        if "deb" in fields.get("types", "").split() and codename in fields.get("suites", "").split():
            entries.append((fields["uris"].split()[0], fields.get("signed-by", "")))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s", line + " ")
        if m and m.group(3) == codename:
            key = re.search(r"signed-by=(\S+?)[\s\]]", m.group(1) or "")
            entries.append((m.group(2), key.group(1) if key else ""))
if not entries:
    sys.exit("web.sh: no Debian source entry for '%s' in the machine's apt setup" % codename)
uri, key = entries[0]
with open(out, "w") as f:
    f.write("Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n" % (uri, codename))
    if key:
        f.write("Signed-By: %s\n" % key)
PY
  apt-get "${apt_private[@]}" update -qq >"$state/apt.log" 2>&1 || { tail -n 20 "$state/apt.log" >&2; exit 1; }
  apt_ready=1
}
# debian_source SOURCE-PACKAGE INSTALLED-BINARY-PACKAGE FOLDER: unpacks the source of the version
# installed on the machine (any version when that one is gone from the archive).
debian_source() {
  local source=$1 binary=$2 folder=$3 version
  private_apt
  echo "web.sh: fetching $source's Debian source"
  version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  rm -rf "$state/get" && mkdir -p "$state/get"
  (cd "$state/get" && apt-get "${apt_private[@]}" source -qq --download-only "$source${version:+=$version}" >>"$state/apt.log" 2>&1 \
     || apt-get "${apt_private[@]}" source -qq --download-only "$source" >>"$state/apt.log" 2>&1) \
    || { tail -n 20 "$state/apt.log" >&2; exit 1; }
  rm -rf "$folder"
  dpkg-source --no-check -x "$state"/get/"$source"_*.dsc "$folder" >>"$state/apt.log" 2>&1 \
    || { tail -n 20 "$state/apt.log" >&2; exit 1; }
}
[[ -f build/sdl2-source/include/SDL.h ]] || debian_source libsdl2 libsdl2-dev build/sdl2-source
[[ -f build/zlib-source/zlib.h ]] || debian_source zlib zlib1g-dev build/zlib-source

cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
site=build/web/site
total=0
for f in vantrel.wasm vantrel.js vantrel.data; do
  total=$((total + $(gzip -9 -c "$site/$f" | wc -c)))
done
awk -v b="$total" 'BEGIN { printf "web.sh: download (wasm + js + data, gzip -9): %d bytes = %.2f MB\n", b, b / 1048576 }'

case "$mode" in
  --build) ;;
  --test)
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    ctest --preset web
    ;;
  --screenshots)
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    node tests/web/screenshots.mjs "${2:?HOME.png}" "${3:?MATCH.png}"
    ;;
  *)
    port="${mode/serve/8080}"
    echo "web.sh: open http://127.0.0.1:$port/ (Ctrl-C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
esac
