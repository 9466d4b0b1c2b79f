#!/usr/bin/env bash
# The chapter menu in a real terminal (tmux): the menu looks as it does
# headless, a mouse click on an item and a prefix key each run their chapter,
# the menu comes back after it, and Esc then Enter leave the lesson.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
source "$(dirname "$0")/terminal_session.bash"

printf '#MMAIN\r\n' >"$work/INTRO.chp"
for k in 1 2 3; do
  printf 'In chapter %s\r\n#D0\r\n' "$k" >"$work/CH$k.chp"
done
cat >"$work/MAIN.txt" <<'MENU'
; lnkit mnu
title "Terminal menu"
heading-1 "Choose a chapter"
box-style 7
prefix-style 1
exit "Leave"
entry-1-text "First chapter"
entry-1-chapter "CH1"
entry-2-text "Second chapter"
entry-2-chapter "CH2"
entry-3-text "Third chapter"
entry-3-chapter "CH3"
MENU
"$lnkit" build "$work/MAIN.txt" "$work/MAIN.MNU" >/dev/null

# The headless menu: its screen, and where the third item stands.
(cd "$work" && "$lessonplay" --dump "$work/snap.txt" --keys 'snap' TUT.CNF >/dev/null 2>&1) || true
loadSnapshot "$work/snap.txt" 0
itemRow=0
itemCol=0
for ((r = 0; r < 25; r++)); do
  rest=${snapRows[r]%%Third chapter*}
  if [[ "$rest" != "${snapRows[r]}" ]]; then
    itemRow=$((r + 1))
    itemCol=$((${#rest} + 1))
  fi
done
((itemRow > 0)) || fail "the headless menu does not show the third item"

startInTerminal 90 28
waitForText "Terminal menu"
waitForScreen

# A click on the third item (SGR mouse mode, 1-based terminal cells).
at="$((originCol + itemCol + 2));$((originRow + itemRow))"
tmx send-keys -t "$pane" -l $'\e[<0;'"$at"'M'
tmx send-keys -t "$pane" -l $'\e[<0;'"$at"'m'
waitForText "In chapter 3"
tmx send-keys -t "$pane" Enter
waitForText "Choose a chapter"

# The prefix key of the second item.
tmx send-keys -t "$pane" -l 2
waitForText "In chapter 2"
tmx send-keys -t "$pane" Enter
waitForText "Choose a chapter"

tmx send-keys -t "$pane" Escape
sleep 0.3
tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc after leaving the menu"
checkRestored

echo "PASS: the chapter menu took a click and a prefix key in a terminal, then let the learner leave"
