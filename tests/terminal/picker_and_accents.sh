#!/usr/bin/env bash
# lessonplay started without a configuration in a real terminal (tmux): the
# prompt, the directory picker and a file chosen in it with the keys, then an
# accented answer typed as UTF-8; each screen as the headless run shows it.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

cp "$work/TUT.CNF" "$work/ALT.CNF"
{
  printf '#EF,7,1\r\n'
  printf '#C5,R5\r\nWhat do they serve in a Paris bar?\r\n'
  printf '#C5,R7\r\n#QQ,C\r\ncaf\x82\r\n&1\r\n#C5,R9\r\nRIGHT\r\n&2\r\n#C5,R9\r\nWRONG\r\n&3\r\n#D0\r\n'
} >"$work/INTRO.chp"

# The headless run: the prompt, the picker, the answer typed, the verdict.
(cd "$work" && "$lessonplay" --dump "$work/snap.txt" \
  --keys 'snap Enter snap Down Enter "café" snap Enter snap' >/dev/null 2>&1) || true
loadSnapshot "$work/snap.txt" 3
[[ ${snapRows[8]} == *RIGHT* ]] || fail "the headless run did not take the accented answer"

startProgramInTerminal 90 28 "$lessonplay"
waitForText "CONFIGURATION"
loadSnapshot "$work/snap.txt" 0
waitForScreen

tmx send-keys -t "$pane" Enter
waitForText "TUT.CNF"
loadSnapshot "$work/snap.txt" 1
waitForScreen

tmx send-keys -t "$pane" Down
sleep 0.2
tmx send-keys -t "$pane" Enter
waitForText "Paris bar"
tmx send-keys -t "$pane" -l 'café'
loadSnapshot "$work/snap.txt" 2
waitForScreen

tmx send-keys -t "$pane" Enter
loadSnapshot "$work/snap.txt" 3
waitForScreen

tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
checkRestored

echo "PASS: the picker chose the lesson and the accented answer was typed as in the headless run"
