#!/usr/bin/env bash
# Toolchain check of the browser build: builds the probe against the web prefix, runs it under
# node, then in headless Chromium on a loopback server, and passes when both print "probe: all ok".
# Run from the checkout root after web/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3

PREFIX=$PWD/build/web/prefix
OUT=$PWD/build/web/probe
[ -f "$PREFIX/gearyard-web.cmake" ] || { echo "no web prefix: run web/deps.sh first" >&2; exit 1; }
emcmake cmake -S web/probe -B "$OUT" -DGEARYARD_WEB_PREFIX="$PREFIX" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$OUT" -j "$(nproc 2>/dev/null || echo 2)"

echo "== node"
(cd "$OUT/js" && node --no-experimental-fetch probe.js) | tee "$OUT/node.log"
grep -qx "probe: all ok" "$OUT/node.log"

echo "== chromium"
server_log=$OUT/http.log
python3 -u -m http.server --bind 127.0.0.1 0 --directory "$OUT/html" >"$server_log" 2>&1 &
server=$!
profile=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$profile"' EXIT
port=""
for _ in $(seq 50); do # the server names the port it was given
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$server_log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the loopback server did not start" >&2; cat "$server_log" >&2; exit 1; }
timeout 120 chromium --headless --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader \
  --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$profile" --enable-logging=stderr \
  --v=0 --virtual-time-budget=5000 --dump-dom "http://127.0.0.1:$port/probe.html" \
  >/dev/null 2>"$OUT/chromium.log" || true
sed -n 's/.*INFO:CONSOLE[^"]*"\(probe: .*\)", source.*/\1/p' "$OUT/chromium.log" | tee "$OUT/page.log"
grep -qx "probe: all ok" "$OUT/page.log" || { echo "the page did not finish: see $OUT/chromium.log" >&2; exit 1; }
echo "probe: node and chromium ok"
