#!/usr/bin/env bash
# A "#U" command in a real terminal (tmux): the child prints to the terminal
# and reads a line typed there, and afterwards the lesson's screen is back
# exactly as the headless run of the same chapter shows it.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# The child: a greeting, then the line typed at the terminal into key.txt.
printf 'echo CHILD SAYS HELLO; read k; echo "got $k" >key.txt\n' >"$work/child.sh"
{
  printf '#EF,7,1\r\n'
  printf '#T15,4,Program check\r\n'
  printf '#C5,R6\r\n'
  printf '~Y~IBefore the program~N and ~R~gafter it~N\r\n'
  printf '#Ush,child.sh\r\n'
  printf '#C5,R8\r\n'
  printf 'The lesson goes on.\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

# The headless snapshot of the same chapter: the child reads nothing there.
(cd "$work" && "$lessonplay" --keys "snap Enter" --dump "$work/snap.txt" TUT.CNF \
  </dev/null >/dev/null 2>&1) || true
[[ -s "$work/snap.txt" && $(sed -n 1p "$work/snap.txt") == screen ]] || fail "no headless snapshot"
loadSnapshot "$work/snap.txt" 0
[[ ${snapRows[7]} == *"The lesson goes on."* ]] || fail "the headless run did not play the chapter"
rm -f "$work/key.txt"

startInTerminal 100 30

# The child has the terminal: its output on the ordinary screen, our screen gone.
waitForText "CHILD SAYS HELLO"
[[ $(tmx display-message -p -t "$pane" '#{alternate_on}') == 0 ]] ||
  fail "the child does not have the ordinary screen"
tmx send-keys -t "$pane" -l "typed"
tmx send-keys -t "$pane" Enter
deadline=$(($(nowMs) + 5000))
until [[ -s "$work/key.txt" ]]; do
  (($(nowMs) > deadline)) && fail "the child never read the typed line"
  sleep 0.05
done
[[ $(cat "$work/key.txt") == "got typed" ]] || fail "the child read: $(cat "$work/key.txt")"

# The lesson's screen is back, cell for cell.
waitForScreen

tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
checkRestored

echo "PASS: the child had the terminal and the lesson's screen came back"
