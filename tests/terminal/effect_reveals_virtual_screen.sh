#!/usr/bin/env bash
# A screen drawn off the screen in Virtual Mode, revealed in a real terminal
# (tmux) by a whole-screen effect and a dissolve of part of it, then checked
# cell by cell against the headless snapshot of the same chapter.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# The chapter: a first screen, a second one drawn in slot 1 while the first
# stays, the four blinds bring it in; a box of slot 2 dissolves over it.
{
  printf '#EF,7,1\r\n'
  printf '#C5,R5\r\n'
  printf 'The first screen, which the effect covers.\r\n'
  printf '#SK,V,1\r\n'
  printf '#EF,15,2\r\n'
  printf '#BN,10,4,70,10,2,0,1,2,14,4\r\n'
  printf 'Drawn off the screen\r\n'
  printf 'and revealed by four blinds\r\n'
  printf '#C1,R25\r\n'
  printf '~Y~IThe bottom row of the virtual screen.\r\n'
  printf '#SK,V,2\r\n'
  printf '#EF,0,3\r\n'
  printf '#C20,R15\r\n'
  printf 'A dissolved part\r\n'
  printf '#SK,N\r\n'
  printf '#SK,M,1,11\r\n'
  printf '#SK,P,M,2,0,18,14,40,16\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

(cd "$work" && "$lessonplay" --keys "snap Enter" --dump "$work/snap.txt" TUT.CNF >/dev/null 2>&1) ||
  true
loadSnapshot "$work/snap.txt" 0
[[ ${snapRows[4]} == *"Drawn off the screen"* ]] || fail "the headless run did not reveal slot 1"
[[ ${snapRows[14]} == *"A dissolved part"* ]] || fail "the headless run did not dissolve slot 2"

startInTerminal 80 25
waitForScreen
checkSnapshotColours
# The page, the box and its text, the bottom row, the dissolved part.
for attr in 4E 2E 30; do
  [[ -n "${checkedAttrs[$attr]:-}" ]] || fail "the snapshot lacks attribute $attr: the chapter did not play as written"
done

tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
checkRestored
echo "PASS: the revealed virtual screen matched the headless one (${#checkedAttrs[@]} colours checked)"
