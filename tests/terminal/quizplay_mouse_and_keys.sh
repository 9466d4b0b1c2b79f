#!/usr/bin/env bash
# quizplay in a real terminal (tmux): a multiple-choice file answered with the
# mouse (the pointer moved onto the right answer, then a click) and a test
# file answered by typing with the editing keys. Each screen, with a few of its
# colours and the cursor, is compared with the headless run of the same input;
# then the program ends and the terminal is as it was.
# Arguments: the lessonplay binary, the lnkit binary (quizplay is built beside lessonplay).
set -euo pipefail

lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
quizplay=$(realpath -m "$(dirname "$lessonplay")/../quizplay/quizplay")
source "$(dirname "$0")/terminal_session.bash"
[[ -x "$quizplay" ]] || fail "no quizplay at $quizplay"

cat >"$work/PLANETS.txt" <<'MLT'
; lnkit mlt
record
a1 "Planets"
d7 "Every answer right"
b1 "Terminal test"
b3 "Y"
record
a1 "Move the mouse to an answer and click."
flag 1
record
a1 "Which planet has the best known rings?"
b1 "Saturn"
b2 "Mars"
b3 "Venus"
b4 "Mercury"
c "Rings"
d1 "Its rings are ice and rock."
MLT
cat >"$work/RIVERS.txt" <<'TST'
; lnkit tst
record
a1 "Rivers"
d7 "Every answer right"
k1 "Terminal test"
k3 "Y"
record
a1 "Type the answer and press Enter."
flag 1
record
a1 "Which river flows through London?"
b1 "The Thames."
k1 "THAMES"
c "London"
d1 "It runs to the North Sea."
TST
"$lnkit" build "$work/PLANETS.txt" "$work/PLANETS.MLT" >/dev/null
"$lnkit" build "$work/RIVERS.txt" "$work/RIVERS.TST" >/dev/null

# headless FILE DUMP SCRIPT: the headless run, which must end by itself with 0.
headless() {
  local rc=0
  (cd "$work" && "$quizplay" --keys "$3" --dump "$work/$2" "$1" >/dev/null 2>&1) || rc=$?
  [[ $rc == 0 ]] || fail "the headless run of $1 ended with $rc"
}

# Mouse reports as the terminal sends them (SGR mode), at a cell of the 80 x 25 screen.
mouseReport() { tmx send-keys -t "$pane" -l $'\e[<'"$1;$((originCol + $2));$((originRow + $3))$4"; }
pointTo() { mouseReport 35 "$1" "$2" M; }
clickAt() {
  mouseReport 0 "$1" "$2" M
  mouseReport 0 "$1" "$2" m
}
keys() { tmx send-keys -t "$pane" "$@"; }

# The VGA palette's nearest xterm-256 entries.
xterm=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)

# Every attribute of snapAttrs, at the first cell that shows a character in
# it, has its colours in the pane; WHAT names the screen.
checkColours() {
  readColours
  local -A seen=()
  local r c attr value want got key
  for ((r = 0; r < 25; r++)); do
    for ((c = 0; c < 80; c++)); do
      [[ "${snapRows[r]:c:1}" == [$' \u00a0'] ]] && continue
      attr="${snapAttrs[r]:c*2:2}"
      [[ -n "${seen[$attr]:-}" ]] && continue
      seen[$attr]=1
      value=$((16#$attr))
      want="${xterm[value & 15]}/${xterm[(value >> 4) & 7]}/$(((value >> 7) & 1))"
      key="$((originRow + r)),$((originCol + c))"
      got="${cellFg[$key]:-none}/${cellBg[$key]:-none}/${cellBlink[$key]:-none}"
      [[ "$got" == "$want" ]] ||
        fail "$1: cell $((c + 1)),$((r + 1)) (attribute $attr): fg/bg/blink $got, expected $want"
    done
  done
}

# The hardware cursor of snapshot N of DUMP is the pane's.
checkCursor() {
  local line col row state got
  line=$(sed -n "$((54 * $2 + 53))p" "$1")
  read -r _ col row state <<<"$line"
  got=$(tmx display-message -p -t "$pane" '#{cursor_x} #{cursor_y} #{cursor_flag}')
  if [[ $state == on ]]; then
    [[ "$got" == "$((originCol + col - 1)) $((originRow + row - 1)) 1" ]] ||
      fail "the cursor is at (x y shown) $got, headless at $line"
  else
    [[ "$got" == *" 0" ]] || fail "the cursor is shown ($got), headless it is off"
  fi
}

# The screen stays as it is for a while: a wait that shows it does not end by itself.
holdsScreen() {
  sleep 0.3
  compareText
  [[ -z "$diffs" ]] || fail "$1 did not stay on the screen:"$'\n'"$diffs"
}

# --- The multiple-choice file, answered with the mouse -----------------------

# The choices stand from row 12, one a row, the texts at column 10; their
# order is drawn afresh on every run, so each screen of the headless run is
# compared with its choices put in the order the terminal shows.
choiceRow0=12
choiceWidth=7
choices=4
terminalOrder=()
readTerminalOrder() {
  local -a lines
  mapfile -t lines < <(capture)
  terminalOrder=()
  local p text
  for ((p = 0; p < choices; p++)); do
    text="${lines[originRow + choiceRow0 - 1 + p]:originCol + 9:choiceWidth}"
    terminalOrder+=("${text%% *}")
  done
}
# Reorders the choice rows of snapRows and snapAttrs as the terminal shows
# them; the highlighted label (columns 6 to 8) goes with the right answer.
reorderChoices() {
  local -a rows=("${snapRows[@]}") attrs=("${snapAttrs[@]}")
  local p q text from to wantedRight=-1 shownRight=-1
  for ((p = 0; p < choices; p++)); do
    for ((q = 0; q < choices; q++)); do
      text="${rows[choiceRow0 - 1 + q]:9:choiceWidth}"
      [[ "${text%% *}" == "${terminalOrder[p]}" ]] && break
    done
    ((q < choices)) || fail "the terminal shows the choice \"${terminalOrder[p]}\" that the headless run lacks"
    [[ "${terminalOrder[p]}" == Saturn ]] && shownRight=$p && wantedRight=$q
    from=$((choiceRow0 - 1 + q))
    to=$((choiceRow0 - 1 + p))
    snapRows[to]="${snapRows[to]:0:9}${rows[from]:9:choiceWidth}${snapRows[to]:9+choiceWidth}"
    snapAttrs[to]="${snapAttrs[to]:0:18}${attrs[from]:18:2*choiceWidth}${snapAttrs[to]:18+2*choiceWidth}"
  done
  ((shownRight >= 0)) || fail "the terminal does not show the right answer"
  # The labels' colours: the one of the headless right answer goes to the terminal's.
  local labelShown="${attrs[choiceRow0 - 1 + shownRight]:10:6}"
  local labelWanted="${attrs[choiceRow0 - 1 + wantedRight]:10:6}"
  to=$((choiceRow0 - 1 + wantedRight))
  snapAttrs[to]="${snapAttrs[to]:0:10}$labelShown${snapAttrs[to]:16}"
  to=$((choiceRow0 - 1 + shownRight))
  snapAttrs[to]="${snapAttrs[to]:0:10}$labelWanted${snapAttrs[to]:16}"
}
loadChoiceScreen() {
  loadSnapshot "$work/mlt.txt" "$1"
  reorderChoices
}

# Headless the right answer stands at A: from below the list the pointer
# goes up four rows, one report a row (going round from A to D), and clicks
# on A. Then the pointer moves right on the question menu's bar (to
# "Information"), Enter shows the information, a key closes it, the pointer
# moves back left (to "Continue"), Enter shows the result; a key, and a click
# on "Quit".
headless PLANETS.MLT mlt.txt \
  '"p" "x" mouse:up mouse:up mouse:up mouse:up snap click:12,12 snap mouse:right snap Enter snap "x" mouse:left Enter snap "x" click:56,24'
loadSnapshot "$work/mlt.txt" 0
[[ "${snapRows[11]:9:6}" == Saturn ]] || fail "headless, the right answer is not at A: [${snapRows[11]}]"
loadSnapshot "$work/mlt.txt" 4
[[ "${snapRows[18]}" == *"Every answer right"* ]] || fail "the headless run did not reach its result"

startProgramInTerminal 100 30 "$quizplay" PLANETS.MLT
waitForText "Press <ENTER> to Play."
keys -l p
waitForText "Move the mouse to an answer"
keys -l x
# Waits (at most 5 seconds) for the four choices; right is the position of the right one.
deadline=$(($(nowMs) + 5000))
while :; do
  readTerminalOrder
  right=-1
  for ((p = 0; p < choices; p++)); do [[ "${terminalOrder[p]}" == Saturn ]] && right=$((p + 1)); done
  [[ $right -gt 0 && $(printf '%s\n' "${terminalOrder[@]}" | sort -u | grep -c .) == "$choices" ]] && break
  (($(nowMs) > deadline)) && fail "the terminal never showed the four choices:"$'\n'"$(capture)"
  sleep 0.05
done

# The pointer comes in from the right below the list (sideways moves do not
# move the highlight), then goes up row by row to the right answer: the
# first step up goes round to D, the highlight follows the pointer from there.
answerRow=$((choiceRow0 - 1 + right))
pointTo 60 16
pointTo 12 16
for ((row = 15; row >= answerRow; row--)); do pointTo 12 "$row"; done
loadChoiceScreen 0
waitForScreen
checkColours "the highlight moved by the mouse"

clickAt 12 "$answerRow"
loadChoiceScreen 1
waitForScreen
checkColours "the answered question"

pointTo 13 "$answerRow"
loadChoiceScreen 2
waitForScreen

keys Enter
loadChoiceScreen 3
waitForScreen
holdsScreen "the information"
checkColours "the information"

keys -l x
pointTo 12 "$answerRow"
keys Enter
loadChoiceScreen 4
waitForScreen
holdsScreen "the result"
checkColours "the result"

keys -l x
waitForText "Press <ENTER> to return to the Main Menu."
clickAt 56 24
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "quizplay ended the multiple-choice file with $rc: $(cat "$work/stderr.txt")"
checkRestored
stopTerminal

# --- The test file, answered by typing -------------------------------------

# The answer is typed, then mended with Home, Del, Right, Ins (insert mode on
# and off), End, Backspace and Left; Enter judges it, Enter on "Continue"
# shows the result; a key, and Enter on "Quit".
headless RIVERS.TST tst.txt \
  '"p" "x" "xThe tmes" Home Del Right Right Right Right Right Ins "ha" Ins End " river" Backspace Backspace Left snap Enter snap Enter snap "x" Enter'
loadSnapshot "$work/tst.txt" 1
[[ "${snapRows[12]:9:14}" == "The thames riv" && "${snapRows[14]:9:11}" == "The Thames." ]] ||
  fail "the headless run did not take the answer: [${snapRows[12]}]"

startProgramInTerminal 100 30 "$quizplay" RIVERS.TST
waitForText "Press <ENTER> to Play."
keys -l p
waitForText "Type the answer and press Enter."
keys -l x
waitForText "Type in your answer then press <ENTER> to continue."
keys -l "xThe tmes"
keys Home DC Right Right Right Right Right IC
keys -l ha
keys IC End
keys -l " river"
keys BSpace BSpace Left
loadSnapshot "$work/tst.txt" 0
waitForScreen
checkCursor "$work/tst.txt" 0
checkColours "the typed answer"

keys Enter
loadSnapshot "$work/tst.txt" 1
waitForScreen
checkCursor "$work/tst.txt" 1
checkColours "the judged answer"

keys Enter
loadSnapshot "$work/tst.txt" 2
waitForScreen
holdsScreen "the result"
checkColours "the result"

keys -l x
waitForText "Press <ENTER> to return to the Main Menu."
keys Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "quizplay ended the test file with $rc: $(cat "$work/stderr.txt")"
checkRestored

echo "PASS: a multiple-choice file played by mouse and a test file by keys showed the headless screens; the terminal was restored"
