#!/usr/bin/env bash
# In a real terminal (tmux) and without --printer, a lesson's print job goes to
# the system's default printer through lp when lpstat names a default
# destination (stand-ins for both come first on PATH here); with no default
# destination, or an lp that fails, the printer is not ready and the lesson
# says so.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

mkdir "$work/bin"
# lpstat names "office" unless no-default exists; lp appends its input to
# printed.txt, or fails when lp-fails exists.
cat >"$work/bin/lpstat" <<EOF
#!/bin/sh
if [ -e "$work/no-default" ]; then echo "no system default destination"; else
  echo "system default destination: office"; fi
EOF
cat >"$work/bin/lp" <<EOF
#!/bin/sh
[ -e "$work/lp-fails" ] && exit 1
cat >>"$work/printed.txt"
EOF
chmod +x "$work/bin/lpstat" "$work/bin/lp"
printf 'alpha\r\nbeta\r\n' >"$work/P.TXT"
{
  printf '#EF,7,1\r\n'
  printf '#C3,R4\r\n'
  printf '#QR,P,P.TXT\r\n'
  printf 'After the print job\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

runLesson() {
  startProgramInTerminal 90 28 env "PATH=$work/bin:$PATH" "$lessonplay" TUT.CNF
}

runLesson
waitForText "After the print job"
[[ "$(cat "$work/printed.txt")" == $'   alpha\r\n   beta\r' ]] ||
  fail "lp was not given the job: [$(od -c "$work/printed.txt" | head -5)]"
capture | grep -qF "printer is not ready" && fail "the message shows although lp took the job"
tmx send-keys -t "$pane" Enter
[[ "$(waitForEnd)" == 0 ]] || fail "lessonplay did not end well: $(cat "$work/stderr.txt")"
stopTerminal

for cause in no-default lp-fails; do
  rm -f "$work/printed.txt" "$work/no-default" "$work/lp-fails"
  touch "$work/$cause"
  runLesson
  waitForText "The printer is not ready."
  [[ -s "$work/printed.txt" ]] && fail "$cause: something was printed"
  tmx send-keys -t "$pane" Enter
  waitForText "After the print job"
  tmx send-keys -t "$pane" Enter
  [[ "$(waitForEnd)" == 0 ]] || fail "$cause: lessonplay did not end well"
  stopTerminal
done

echo "PASS: the system's default printer took the job through lp; none named, or lp failing, is a printer not ready"
