#!/usr/bin/env bash
# Runs every fuzz target of BUILD for SECONDS, starting from its seed corpus.
set -euo pipefail
build=$1
seconds=${2:-5}
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
for target in "$build"/tests/fuzz_*; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  [[ -d "$seeds" ]] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  # A failing input is written beside the log, not into the folder the run starts from.
  if ! "$target" -max_total_time="$seconds" -max_len=8192 -timeout=5 -artifact_prefix="$build/" \
    "$corpus" >"$build/$name.log" 2>&1; then
    tail -40 "$build/$name.log"
    status=1
  fi
done
exit $status
