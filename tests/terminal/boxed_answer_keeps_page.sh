#!/usr/bin/env bash
# A "#QQ,B" question over a full page in a real terminal (tmux): while the
# answer is typed the window's frame stays whole on the answer row and the page
# beside it shows, and when the window closes the page is all there again,
# each screen as the headless run of the same keys shows it.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# Rows 1 to 24 of 79 letters each, "a" on row 1; then the question: two lines,
# the longest 19, so the window spans columns 29 to 51, rows 11 to 19, and
# the answer is typed on row 16 from column 40.
{
  for letter in {a..x}; do
    printf '%s\r\n' "$(printf "%79s" '' | tr ' ' "$letter")"
  done
  printf '#QQ,B,2\r\n'
  printf 'What is the capital\r\n'
  printf 'of France?\r\n'
  printf 'Paris is the capital.\r\n'
  printf 'paris\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

page16=$(printf "%79s" '' | tr ' ' p)

(cd "$work" && "$lessonplay" --dump "$work/snap.txt" --keys 'snap "Paris" snap Enter Enter' \
  TUT.CNF >/dev/null 2>&1) || true
for n in 0 1; do
  loadSnapshot "$work/snap.txt" "$n"
  [[ "${snapRows[15]:50:1}" == "║" ]] ||
    fail "snapshot $n: the frame is broken on the answer row: [${snapRows[15]}]"
  [[ "${snapRows[15]:51}" == "${page16:51} " ]] ||
    fail "snapshot $n: the page beside the window is gone: [${snapRows[15]}]"
done
[[ "${snapRows[15]:39:5}" == "Paris" ]] || fail "the headless run did not show the answer"
loadSnapshot "$work/snap.txt" 2
[[ "${snapRows[15]}" == "$page16 " ]] ||
  fail "the page was not given back on the answer row: [${snapRows[15]}]"

startInTerminal 90 28
waitForText "Answer :"
loadSnapshot "$work/snap.txt" 0
waitForScreen

tmx send-keys -t "$pane" -l Paris
loadSnapshot "$work/snap.txt" 1
waitForScreen
checkSnapshotColours

# The verdict, the model answer and the 10 second wait, cut short by a key.
tmx send-keys -t "$pane" Enter
waitForText "Paris is the capital"
tmx send-keys -t "$pane" Enter
loadSnapshot "$work/snap.txt" 2
waitForScreen

tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
checkRestored

echo "PASS: the boxed question kept its frame and the page beside it, and gave the page back"
