#!/usr/bin/env bash
# In a real terminal (tmux), a print job whose command does not end keeps
# lessonplay waiting, but the page written before it is on the screen
# meanwhile; lessonplay ended by SIGTERM meanwhile ends the job too.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

printf 'alpha\r\n' >"$work/P.TXT"
{
  printf '#EF,7,1\r\n'
  printf '#C3,R4\r\n'
  printf 'Before the print job\r\n'
  printf '#QR,P,P.TXT\r\n'
  printf 'After the print job\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

# The processes lessonplay started.
children() {
  cat /proc/"$1"/task/*/children 2>/dev/null || true
}
job=""
endLeftovers() {
  [[ -n "$job" ]] && kill -KILL "$job" 2>/dev/null
  cleanup
}
trap endLeftovers EXIT
[[ -n "${LP_KEEP:-}" ]] && trap - EXIT

startProgramInTerminal 90 28 "$lessonplay" --printer '|sleep 1000' TUT.CNF
waitForText "Before the print job"
player=$(cat "$work/pid.txt")
deadline=$(($(nowMs) + 5000))
until job=$(children "$player") && [[ -n "$job" ]]; do
  (($(nowMs) > deadline)) && fail "the print job's command never started"
  sleep 0.05
done
job=${job%% *}
capture | grep -qF "After the print job" && fail "the lesson went on while its print job runs"

kill -s TERM "$player"
rc=$(waitForEnd)
[[ "$rc" == 143 ]] || fail "lessonplay ended with $rc, expected 143"
deadline=$(($(nowMs) + 3000))
while [[ -e "/proc/$job" && "$(awk '{print $3}' "/proc/$job/stat" 2>/dev/null)" != Z ]]; do
  (($(nowMs) > deadline)) && fail "the print job outlived lessonplay"
  sleep 0.05
done
job=""
checkRestored
stopTerminal

echo "PASS: the page shows while a print job runs, and the job ends with lessonplay"
