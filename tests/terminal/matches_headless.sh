#!/usr/bin/env bash
# Plays a small chapter in a real terminal (tmux) and checks that the terminal
# shows what the headless snapshot of the same chapter holds, then that a key
# ends the program and leaves the terminal as it was.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# The headless snapshot of the same chapter.
(cd "$work" && "$lessonplay" --keys "snap Enter" --dump "$work/snap.txt" TUT.CNF >/dev/null 2>&1) ||
  true
[[ -s "$work/snap.txt" && $(sed -n 1p "$work/snap.txt") == screen ]] || fail "no headless snapshot"
loadSnapshot "$work/snap.txt" 0
[[ ${snapRows[1]} == *"Terminal check"* ]] || fail "the headless run did not play the chapter"

# The real terminal: 100 x 30, so the screen sits at column 11, row 3.
startInTerminal 100 30

waitForScreen

checkSnapshotColours

# The chapter uses at least these: the page, the frame, the title, the coloured words.
for attr in 17 0F 4F 1E 1F 24 9F 1B 36 45 70; do
  [[ -n "${checkedAttrs[$attr]:-}" ]] || fail "the snapshot lacks attribute $attr: the chapter did not play as written"
done

# A key ends the wait and the chapter, and so the program.
tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
checkRestored

echo "PASS: the terminal showed the headless screen (${#checkedAttrs[@]} colours checked) and was restored"
