#!/usr/bin/env bash
# Ctrl-C in a real terminal (tmux) ends a lesson that loops without end and
# never waits for a key, on the break screen with exit code 255, as it ends
# a wait; the terminal is put back as it was.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# name, then the chapter's lines after its title
cases=(
  "jump to a label:@Jloop|#JJ,loop"
  "chain to itself:#JF,INTRO"
  "wait for a key:#D0"
)
for c in "${cases[@]}"; do
  name=${c%%:*}
  IFS='|' read -r -a lines <<<"${c#*:}"
  {
    printf '#EF,7,1\r\n'
    printf '#T15,4,Looping lesson\r\n'
    for line in "${lines[@]}"; do printf '%s\r\n' "$line"; done
  } >"$work/INTRO.chp"
  startInTerminal 100 30
  # A loop never waits, so its screen may never be shown: the alternate
  # screen says the program has started.
  deadline=$(($(nowMs) + 5000))
  until [[ $(tmx display-message -p -t "$pane" '#{alternate_on}' 2>/dev/null) == 1 ]]; do
    (($(nowMs) > deadline)) && fail "$name: lessonplay did not start"
    sleep 0.05
  done
  sleep 0.3
  tmx send-keys -t "$pane" C-c
  waitForText "BREAK KEY PRESSED"
  tmx send-keys -t "$pane" Enter
  rc=$(waitForEnd)
  [[ "$rc" == 255 ]] || fail "$name: lessonplay ended with $rc, expected 255"
  checkRestored
  stopTerminal
done

echo "PASS: Ctrl-C ends ${#cases[@]} lessons on the break screen, loops included"
