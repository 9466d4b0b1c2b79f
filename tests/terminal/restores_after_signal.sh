#!/usr/bin/env bash
# lessonplay in a real terminal (tmux): a notice in a terminal smaller than
# 80 x 25, the screen once the terminal grows, and the terminal put back as it
# was when a signal ends the program.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# signal and the exit code the shell sees (128 + the signal's number)
cases=("TERM 143" "HUP 129" "ABRT 134")
for c in "${cases[@]}"; do
  read -r sig want <<<"$c"
  startInTerminal 60 20
  waitForText "needs a terminal of at least 80 x 25 characters"
  tmx resize-window -t lp -x 100 -y 30
  waitForText "Terminal check"
  # The title box's corner sits where the centred screen begins (column 11, row 3).
  corner=$(capture | sed -n 3p)
  [[ "${corner:10:2}" == "╔═" ]] || fail "after the resize the screen is not centred: [$corner]"

  kill -s "$sig" "$(cat "$work/pid.txt")"
  rc=$(waitForEnd)
  [[ "$rc" == "$want" ]] || fail "SIG$sig: lessonplay ended with $rc, expected $want"
  checkRestored
  stopTerminal
done

echo "PASS: notice when small, redraw on resize, terminal restored after ${#cases[@]} signals"
