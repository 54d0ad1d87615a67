#!/usr/bin/env bash
# The server load benchmark: vantrel-server and Debian's nginx, started here on loopback ports
# with their files in a temporary folder, each driven by wrk (many kept-alive connections, a
# fixed time, then it stops by itself). Prints requests/s and errors for the settings document
# from both servers (three runs each, taking turns; the medians count) and for analytics batches
# (one new event a request) from ours, with the ratio against nginx on the same file. Both
# servers get the same CPU cores, wrk others.
#   bench/server_load.sh [SECONDS] [CONNECTIONS]     (a run; defaults 5 and 64)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
connections="${2:-64}"
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -ge 1 && "$seconds" -le 60 ]] || { echo "server_load.sh: SECONDS is 1..60" >&2; exit 2; }
[[ "$connections" =~ ^[0-9]+$ && "$connections" -ge 1 && "$connections" -le 1000 ]] || { echo "server_load.sh: CONNECTIONS is 1..1000" >&2; exit 2; }

scripts/install-deps.sh --bench
cmake --preset release >/dev/null
cmake --build --preset release --target vantrel-server >/dev/null
server_bin=build/release/src/server/vantrel-server
nginx_bin=$(command -v nginx || echo /usr/sbin/nginx)

# Cores: the servers share the first four the machine has (at most), wrk takes the next ones.
cores=$(nproc)
server_cores=$(( cores >= 8 ? 4 : (cores + 1) / 2 ))
wrk_cores=$(( cores - server_cores ))
(( wrk_cores < 1 )) && wrk_cores=1
server_set="0-$(( server_cores - 1 ))"
wrk_set="$(( cores > server_cores ? server_cores : 0 ))-$(( cores - 1 ))"
wrk_threads=$(( wrk_cores < 4 ? wrk_cores : 4 ))
(( connections < wrk_threads )) && wrk_threads=$connections

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www" "$work/data" "$work/nginx"
chmod 755 "$work" "$work/www"  # nginx's workers drop to an unprivileged user when started as root
cat > "$work/www/VantrelConfig.txt" <<'JSON'
{"ads_config":{"Rewardx2EndGame":2,"DoubleRewardQuest":5,"Earned5000Gold":901,"ExtraLife":0,"GetMoreLife":600,"LuckyItemShop":900},"interstitial_ads":0.3}
JSON
chmod 644 "$work/www/VantrelConfig.txt"

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'; }

# Ours: as many request threads as connections, since each kept-alive connection holds one.
taskset -c "$server_set" "$server_bin" --port 0 --data-dir "$work/data" --config "$work/www/VantrelConfig.txt" \
  --threads "$connections" --quiet > "$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
ours=$(sed -n 's/^listening on //p' "$work/server.out")
[[ -n "$ours" ]] || { echo "server_load.sh: vantrel-server did not start:" >&2; cat "$work/server.out" >&2; exit 1; }

nginx_port=$(free_port)
cat > "$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes $server_cores;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  keepalive_requests 1000;
  default_type text/plain;
  server {
    listen 127.0.0.1:$nginx_port;
    root $work/www;
    location = /VantrelConfig.txt { }
  }
}
CONF
taskset -c "$server_set" "$nginx_bin" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" > "$work/nginx/out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  curl -s -o /dev/null "http://127.0.0.1:$nginx_port/VantrelConfig.txt" 2>/dev/null && break
  sleep 0.05
done
theirs="http://127.0.0.1:$nginx_port"

cat > "$work/events.lua" <<'LUA'
-- One new event per request: each wrk thread is an installation of its own, numbering from 1.
local threads = 0
function setup(thread)
  threads = threads + 1
  thread:set("install", string.format("benchinstall%04d", threads))
end
local seq = 0
function request()
  seq = seq + 1
  local body = '{"install":"' .. install .. '","events":[{"seq":' .. seq ..
               ',"name":"Play_Game_1","at":1766649600000}]}'
  return wrk.format("POST", "/events", {["Content-Type"] = "application/json"}, body)
end
LUA

# run KEY NAME URL [wrk args...] -> prints "NAME requests/s errors", keeps them under KEY
run() {
  local key=$1 name=$2 url=$3
  shift 3
  local out
  out=$(taskset -c "$wrk_set" wrk -t "$wrk_threads" -c "$connections" -d "${seconds}s" --timeout 5s "$@" "$url")
  local rate errors
  rate=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  errors=$(awk '/Non-2xx or 3xx responses:/ {n += $NF} /Socket errors:/ {gsub(",", ""); n += $4 + $6 + $8 + $10} END {print n + 0}' <<<"$out")
  printf '%-44s %12s req/s   errors %s\n' "$name" "$rate" "$errors"
  echo "${rate:-0} $errors" > "$work/result.$key"
}

echo "server_load: ${seconds} s a run, $connections connections, wrk $wrk_threads threads on cores $wrk_set, servers on cores $server_set"
run warmup "warm-up" "$ours/VantrelConfig.txt" >/dev/null
run warmup "warm-up" "$theirs/VantrelConfig.txt" >/dev/null
# The machine may be shared: the two servers take turns (in alternating order) and each one's
# median run counts, so a burst of other work does not land on one side only.
rounds=3
for round in $(seq "$rounds"); do
  if (( round % 2 )); then
    run "nginx.$round" "nginx /VantrelConfig.txt (run $round)" "$theirs/VantrelConfig.txt"
    run "document.$round" "vantrel-server /VantrelConfig.txt (run $round)" "$ours/VantrelConfig.txt"
  else
    run "document.$round" "vantrel-server /VantrelConfig.txt (run $round)" "$ours/VantrelConfig.txt"
    run "nginx.$round" "nginx /VantrelConfig.txt (run $round)" "$theirs/VantrelConfig.txt"
  fi
done
run events "vantrel-server /events" "$ours/events" -s "$work/events.lua"

median() {  # KEY -> "median-rate total-errors" over the rounds
  cat "$work"/result."$1".* | sort -n | awk '{rate[NR] = $1; errors += $2} END {print rate[int((NR + 1) / 2)], errors}'
}
read -r nginx_rate nginx_errors <<<"$(median nginx)"
read -r ours_rate ours_errors <<<"$(median document)"
read -r _ events_errors < "$work/result.events"
printf 'median of %d runs: nginx %s req/s, vantrel-server %s req/s\n' "$rounds" "$nginx_rate" "$ours_rate"
python3 - "$ours_rate" "$nginx_rate" "$ours_errors" "$events_errors" "$nginx_errors" <<'PY'
import sys
ours, nginx, errors, event_errors = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
if int(sys.argv[5]) > 0:
    print("nginx answered %s requests with errors: its rate is not comparable" % sys.argv[5])
ratio = ours / nginx if nginx > 0 else 0.0
print("ratio /VantrelConfig.txt vantrel-server / nginx: %.2f   goal >= 0.5 %s" % (ratio, "ok" if ratio >= 0.5 else "MISSED"))
print("errors (document + events): %d   goal 0 %s" % (errors + event_errors, "ok" if errors + event_errors == 0 else "MISSED"))
PY
