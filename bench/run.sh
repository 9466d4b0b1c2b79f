#!/usr/bin/env bash
# Runs the benchmarks of BUILD_DIR (interpreter speed, idle cost of the terminal player, tune
# timing, effects, jumps to labels, start-up).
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
