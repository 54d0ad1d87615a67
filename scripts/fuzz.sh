#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, ASan + UBSan, build/fuzz) and runs them.
#   scripts/fuzz.sh                  every target for 60 s, 4 at a time
#   scripts/fuzz.sh 600 Json Dates   those targets for 600 s each
#   FUZZ_JOBS=2 scripts/fuzz.sh      2 targets at a time (one core each)
#   scripts/fuzz.sh --merge 60       afterwards minimise what was found into tests/fuzz/corpus,
#                                    leaving out inputs that set off a known report
#   FUZZ_SKIP_BUILD=1 scripts/fuzz.sh ...   run what is built (several runs side by side)
# Each target starts from tests/fuzz/corpus/<Target> and grows a work corpus in
# build/fuzz/work/<Target>. A crash, hang (10 s per input), leak or memory blow-up is copied to
# tests/fuzz/crashers/<Target>/ and the target goes on until its time is up (at most
# FUZZ_MAX_FINDINGS, default 100, restarts). Undefined
# behaviour listed in tests/fuzz/ubsan-known.supp (known, not yet fixed) is passed over; any
# other report stops the input. The summary gives executions and findings per target.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

merge=0
if [[ "${1:-}" == "--merge" ]]; then merge=1; shift; fi
seconds="${1:-60}"
shift || true
all=(BotData Settings NameService Json RichText Numbers Dates Skins PreferenceStore
     EarClipper OutlineIndex DrawZone Replay CapturedGround)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all[@]}")
jobs="${FUZZ_JOBS:-4}"

if [[ -z "${FUZZ_SKIP_BUILD:-}" ]]; then
  scripts/install-deps.sh --fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j 4 --target vantrel_fuzzers
fi

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/fuzz/ubsan-known.supp"
export ASAN_OPTIONS="detect_leaks=1"
# The store and settings entries write a file per input: in memory that costs no disk sync.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
mkdir -p build/fuzz/logs

# One target: runs again after each finding until its time is used; writes
# "name executions findings" to its .result file.
fuzz_one() {
  local name=$1 seconds=$2 root=$3
  local bin=$root/build/fuzz/tests/fuzz/fuzz_$name
  local work=$root/build/fuzz/work/$name art=$root/build/fuzz/artifacts/$name/
  local log=$root/build/fuzz/logs/$name.log
  mkdir -p "$work" "$art" "$root/tests/fuzz/crashers/$name"
  cp -n "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  local start=$SECONDS execs=0 findings=0 left rc
  : >"$log"
  while (( (left = seconds - (SECONDS - start)) > 0 && findings < ${FUZZ_MAX_FINDINGS:-100} )); do
    rc=0
    "$bin" -max_total_time="$left" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$art" "$work" >>"$log" 2>&1 || rc=$?
    local n
    n=$(grep -a 'stat::number_of_executed_units' "$log" | tail -n 1 | awk '{print $2}')
    execs=$((execs + ${n:-0}))
    sed -i 's/stat::number_of_executed_units/stat::counted_executed_units/' "$log"
    (( rc == 0 )) && break
    findings=$((findings + 1))
    for f in "$art"*; do
      [[ -f "$f" ]] || continue
      mv "$f" "$root/tests/fuzz/crashers/$name/"
      echo "fuzz: $name found $(basename "$f") (see build/fuzz/logs/$name.log)" >&2
    done
  done
  echo "$name $execs $findings" >"$root/build/fuzz/logs/$name.result"
}
export -f fuzz_one

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c "fuzz_one {} $seconds $root"

if (( merge )); then
  for name in "${targets[@]}"; do
    fresh=build/fuzz/merged/$name
    rm -rf "$fresh" && mkdir -p "$fresh"
    build/fuzz/tests/fuzz/fuzz_"$name" -merge=1 -use_counters=0 -timeout=10 "$fresh" tests/fuzz/corpus/"$name" \
      build/fuzz/work/"$name" >>build/fuzz/logs/"$name".log 2>&1
    # Edges only (no hit counts) keep the corpus to a few hundred files. An input that passes
    # only thanks to ubsan-known.supp would fail the replay test of a
    # sanitizer build; the crasher kept for that report covers it.
    find "$fresh" -type f -print0 | UBSAN_OPTIONS=halt_on_error=1 xargs -0 -P "$jobs" -I{} \
      sh -c 'build/fuzz/tests/fuzz/fuzz_'"$name"' "$1" >/dev/null 2>&1 || rm -f "$1"' _ {}
    rm -rf tests/fuzz/corpus/"$name" && mv "$fresh" tests/fuzz/corpus/"$name"
  done
fi

printf '%-16s %14s %9s\n' target executions findings
total=0
for name in "${targets[@]}"; do
  read -r _ execs findings <build/fuzz/logs/"$name".result
  printf '%-16s %14s %9s\n' "$name" "$execs" "$findings"
  total=$((total + findings))
done
(( total == 0 )) || { echo "fuzz: $total finding(s), kept in tests/fuzz/crashers/" >&2; exit 1; }
