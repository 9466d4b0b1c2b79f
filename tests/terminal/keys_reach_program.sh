#!/usr/bin/env bash
# Keys typed in a real terminal (tmux) reach lessonplay as the same key codes
# the headless input script gives: line input with a UTF-8 letter, a character
# without a code page 437 form (dropped), Backspace and Enter, a mouse click
# that ends a wait, then Ctrl-C as the user's break. Screens and exit code are compared with the headless run.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

{
  printf '#EF,7,1\r\n'
  printf '#C5,R3\r\n'
  printf 'Type a name:\r\n'
  printf '#C5,R5\r\n'
  printf '#Y1\r\n'
  printf '#C5,R7\r\n'
  printf 'Got [~U1]\r\n'
  printf '#D0\r\n'
  printf '#C5,R9\r\n'
  printf 'Clicked\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

set +e
(cd "$work" && "$lessonplay" --dump "$work/snap.txt" \
  --keys '"abc" Backspace "éx" Enter snap click:10,5 snap Ctrl-Break snap Enter' TUT.CNF >/dev/null 2>&1)
headlessRc=$?
set -e
loadSnapshot "$work/snap.txt" 0
[[ ${snapRows[6]} == *"Got [ab"* ]] || fail "the headless run did not read the line: [${snapRows[6]}]"
loadSnapshot "$work/snap.txt" 1
[[ ${snapRows[8]} == *"Clicked"* ]] || fail "the click did not end the headless wait"
loadSnapshot "$work/snap.txt" 0

startInTerminal 90 28
waitForText "Type a name:"
tmx send-keys -t "$pane" -l abc
tmx send-keys -t "$pane" BSpace
tmx send-keys -t "$pane" -l 'é€x'
tmx send-keys -t "$pane" Enter
waitForScreen

# The click as the terminal reports it (SGR mouse mode, 1-based terminal cells).
loadSnapshot "$work/snap.txt" 1
at="$((originCol + 10));$((originRow + 5))"
tmx send-keys -t "$pane" -l $'\e[<0;'"$at"'M'
tmx send-keys -t "$pane" -l $'\e[<0;'"$at"'m'
waitForScreen

loadSnapshot "$work/snap.txt" 2
tmx send-keys -t "$pane" C-c
waitForScreen

tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == "$headlessRc" ]] || fail "lessonplay ended with $rc after the break, headless with $headlessRc"
checkRestored

echo "PASS: typed keys, a click and the break reached lessonplay as headless (exit code $rc)"
