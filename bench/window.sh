#!/usr/bin/env bash
# The window front end under a virtual X server: start to the first frame shown,
# CPU and frames while waiting at a "#D0" (5 s after 1 s of start-up), the
# frames drawn for a change of one cell, peak memory.
# Arguments: the lessonplay binary, the lnkit binary, the frame counter
# (bench/present_counter.so of the build).
set -euo pipefail
lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
counter=$(realpath "$3")
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || {
    echo "window: $tool is not installed, not measured"
    exit 0
  }
done
work=$(mktemp -d)
xpid=""
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
printf '; lnkit chapter plain\n#T15,1,Waiting\n#C5,R5\nA page that waits for a key.\n#D0\nX\n#D0\n' >"$work/s.txt"
printf '; lnkit cnf\nnormal-colours 14 1\nhighlight-colours 15 4\nchapter START\nformat 5\n' >"$work/t.txt"
"$lnkit" build "$work/s.txt" "$work/START.chp" >/dev/null
"$lnkit" build "$work/t.txt" "$work/TUT.CNF" >/dev/null
display=:$((100 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

startNs=$(date +%s%N)
frames="$work/frames"
(cd "$work" && DISPLAY=$display SDL_AUDIODRIVER=dummy LD_PRELOAD="$counter" LP_FRAMES_FILE="$frames" \
  exec "$lessonplay" --window --no-sound TUT.CNF) &
pid=$!
# The first frame presented, looked for every 2 ms.
for _ in $(seq 5000); do [[ -s "$frames" ]] && break; sleep 0.002; done
shownMs=$((($(date +%s%N) - startNs) / 1000000))
window=$(DISPLAY=$display timeout 10 xdotool search --sync --name '^lessonplay$' | head -1)
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
framesBefore=$(cat "$frames")
sleep 5
after=$(ticks)
framesIdle=$(($(cat "$frames") - framesBefore))
# One key: the chapter writes one cell and waits again.
framesBefore=$(cat "$frames")
DISPLAY=$display xdotool key --window "$window" space
sleep 1
framesCell=$(($(cat "$frames") - framesBefore))
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 5 }')
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
echo "window: first frame ${shownMs} ms after start; CPU while waiting ${cpu} % of a core over 5 s, ${framesIdle} frames drawn"
echo "window: ${framesCell} frame(s) drawn for one changed cell; peak memory $((hwm / 1024)) MB (VmHWM ${hwm} kB)"
