#!/usr/bin/env bash
# Runs the benchmarks of BUILD_DIR (interpreter speed, idle cost of the terminal player, tune
# timing, effects, jumps to labels, start-up; the page in headless Chromium where the web site
# is built).
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
cmake --build "$build" --target bench_interpret bench_idle bench_tune_duration bench_scramble_recovery \
  bench_effects bench_present_counter bench_jumps bench_startup bench_ncurses_yardstick lessonplay lnkit \
  demo_tutorial >/dev/null
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
"$build/bench/interpret"
"$build/bench/idle" "$build/apps/lessonplay/lessonplay"
"$build/bench/tune_duration"
"$build/bench/scramble_recovery"
"$build/bench/effects"
"$build/bench/jumps"
"$build/bench/startup" "$build/apps/lessonplay/lessonplay" "$build/demo" "$build/bench/ncurses_yardstick"
bash "$(dirname "$0")/window.sh" "$build/apps/lessonplay/lessonplay" "$build/tools/lnkit/lnkit" "$build/bench/present_counter.so"
# The page in headless Chromium, where the web site is built (make web-site) and Chromium is there.
web=${LP_WEB_BUILD:-$(dirname "$0")/../build-web}
if [ -f "$web/site/lessonplay.wasm" ] && [ -x "${LP_CHROMIUM:-/usr/bin/chromium}" ] && command -v node >/dev/null; then
  browser_tests=$(dirname "$0")/../tests/web/browser
  [ -d "$browser_tests/node_modules" ] || (cd "$browser_tests" && npm ci --no-audit --no-fund --silent)
  LP_NATIVE_BUILD=$(cd "$build" && pwd) LP_WEB_BUILD=$(cd "$web" && pwd) node "$(dirname "$0")/web/web_bench.mjs"
fi
