#!/usr/bin/env bash
# A matching quiz in a real terminal (tmux): played by keys, then by the
# mouse (pointer moves and clicks), to its results screen, which looks as it
# does headless each time.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
source "$(dirname "$0")/terminal_session.bash"

# One pair, so that the random order of the right-hand items is the same in
# both front ends; one try, so that the quiz ends on the results.
printf '#QT,Q,QUIZ\r\n#QT,Q,QUIZ\r\n#D0\r\n' >"$work/INTRO.chp"
cat >"$work/QUIZ.txt" <<'QUIZ'
; lnkit lnq
title "Terminal quiz"
type 3
instruction-1 "Match the river with its city."
left-1 "Seine"
right-1 "Paris"
grade-11 "All right!"
grade-12 "Every match made."
QUIZ
"$lnkit" build "$work/QUIZ.txt" "$work/QUIZ.LNQ" >/dev/null

# The headless screens: the quiz, and its results.
(cd "$work" && "$lessonplay" --dump "$work/snap.txt" \
  --keys 'snap "A" "a" wait:1100 snap' TUT.CNF >/dev/null 2>&1) || true

# Waits (at most 20 seconds: the chime, the shown match and the warble come
# first) until the pane shows TEXT.
waitLongForText() {
  local deadline=$(($(nowMs) + 20000))
  until capture | grep -qF -- "$1"; do
    (($(nowMs) > deadline)) && fail "the terminal never showed \"$1\":"$'\n'"$(capture)"
    sleep 0.1
  done
}

startInTerminal 90 28
loadSnapshot "$work/snap.txt" 0
waitForText "Terminal quiz"
waitForScreen
checkSnapshotColours

# By keys: the left item, then its partner.
tmx send-keys -t "$pane" -l A
sleep 0.3
tmx send-keys -t "$pane" -l a
loadSnapshot "$work/snap.txt" 1
waitLongForText "TEST  RESULTS"
waitForScreen
checkSnapshotColours

# The results end with a key once the warble is over (a key during it is
# dropped with the rest of the keyboard buffer); the same quiz again by mouse
# alone: the pointer moved (down, which wraps round the one item to itself),
# then a click, which takes the highlighted item, on each side (SGR mouse
# mode, 1-based cells).
sleep 1.5
tmx send-keys -t "$pane" Enter
loadSnapshot "$work/snap.txt" 0
waitForScreen
# Each event is given time to be read: the choice cursor empties the keyboard
# buffer before it waits for the next one.
mouseAt() {
  tmx send-keys -t "$pane" -l $'\e[<'"$1;$((originCol + $2));$((originRow + $3))$4"
  sleep 0.3
}
clickAt() {
  mouseAt 0 "$1" "$2" M
  mouseAt 0 "$1" "$2" m
}
mouseAt 35 4 9 M
mouseAt 35 4 10 M
clickAt 4 10
mouseAt 35 44 9 M
mouseAt 35 44 10 M
clickAt 44 10
loadSnapshot "$work/snap.txt" 1
waitLongForText "TEST  RESULTS"
waitForScreen
checkSnapshotColours

sleep 1.5
tmx send-keys -t "$pane" Enter
sleep 0.5
tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc after the quizzes"
checkRestored

echo "PASS: a matching quiz played by keys and by a click showed the headless screens in a terminal"
