#!/usr/bin/env bash
# The platform boundary: nothing above platform/ includes ncurses, reads a
# clock, makes its own random numbers or calls the file system directly.
set -euo pipefail
cd "$(dirname "$0")/.."
dirs=(engine features quiz media common)
pattern='#include\s*<(n?curses|ncursesw/|random>|chrono>|ctime>|time\.h>|filesystem>|fstream>|unistd\.h>|sys/|fcntl\.h>|dirent\.h>|SDL|sndfile)|\brand\s*\(|\bsrand\s*\(|std::chrono|std::filesystem|\bfopen\s*\(|std::(i|o)?fstream|\btime\s*\(\s*(nullptr|NULL|0)?\s*\)|\bclock\s*\(\s*\)|\bgettimeofday\b|\bclock_gettime\b|\bopendir\s*\(|\bsystem\s*\('
found=0
for d in "${dirs[@]}"; do
  [[ -d "$d" ]] || continue
  if grep -rnE "$pattern" "$d" --include='*.cpp' --include='*.h'; then found=1; fi
done
if [[ $found -ne 0 ]]; then
  echo "The lines above reach past the platform layer: go through platform/ instead." >&2
  exit 1
fi

# Layers point one way, downwards: each folder includes only itself and the
# layers below it. The features reach the engine through the command table
# the lesson player's main routine assembles, never the other way round.
declare -A allowed=(
  [platform]='platform'
  [common]='common|platform'
  [media]='media|common|platform'
  [engine]='engine|media|common|platform'
  [quiz]='quiz|media|common|platform'
  [features]='features|engine|media|common|platform'
)
layers=0
for d in "${!allowed[@]}"; do
  [[ -d "$d" ]] || continue
  if grep -rnE '#include\s*"[^"/]+/' "$d" --include='*.cpp' --include='*.h' |
    grep -vE "#include\s*\"(${allowed[$d]})/"; then
    layers=1
  fi
done
if [[ $layers -ne 0 ]]; then
  echo "The lines above include a higher layer: hand it down from the main routine instead." >&2
  exit 1
fi
