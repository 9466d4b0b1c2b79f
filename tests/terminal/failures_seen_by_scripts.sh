#!/usr/bin/env bash
# What a script sees of the players: the exit code and the one line on
# standard error of a start that failed, in a real terminal (tmux: the line
# comes after the terminal is given back) and headless; options after the
# file name; -h; --help and --version on a full disk or with extra arguments.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
quizplay=$(dirname "$(dirname "$lessonplay")")/quizplay/quizplay
source "$(dirname "$0")/terminal_session.bash"

# Runs the rest of the line in the work folder; sets rc, out and err.
run() {
  set +e
  out=$(cd "$work" && "$@" 2>"$work/err.txt")
  rc=$?
  set -e
  err=$(cat "$work/err.txt")
}
expect() {
  [[ "$rc" == "$1" && "$err" == "$2" ]] ||
    fail "$3: exit $rc, standard error [$err]; expected exit $1, [$2]"
}

run "$lessonplay" nosuch.CNF --keys Enter
expect 1 "lessonplay: nosuch.CNF: not found" "a missing configuration, headless"
run "$lessonplay" --keys Enter -- TUT.CNF
expect 0 "" "a lesson played to its end"
run "$quizplay" TUT.CNF --headless --keys Enter
expect 1 "quizplay: TUT.CNF: a lesson configuration: lessonplay plays it" "quizplay given a lesson"
run "$lessonplay" -h
[[ "$rc" == 0 && "$out" == "Usage: lessonplay "* ]] || fail "-h: exit $rc, [$out]"
for program in "$lessonplay" "$quizplay"; do
  for option in --help --version; do
    run "$program" "$option"
    ((rc == 0)) || fail "$option: exit $rc"
    set +e
    "$program" "$option" >/dev/full 2>/dev/null
    rc=$?
    set -e
    ((rc == 1)) || fail "$program $option >/dev/full: exit $rc, expected 1"
    run "$program" "$option" TUT.CNF
    [[ "$rc" == 2 && "$err" == *"takes no other arguments"* ]] ||
      fail "$option with a file name: exit $rc, [$err]"
  done
done

# In a terminal: the message box, then the line on the shell's screen.
startProgramInTerminal 80 25 "$lessonplay" nosuch.CNF
waitForText "nosuch.CNF was not found."
tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 1 ]] || fail "in a terminal a missing configuration ended with $rc"
checkRestored
[[ $(cat "$work/stderr.txt") == "lessonplay: nosuch.CNF: not found" ]] ||
  fail "standard error in the terminal: [$(cat "$work/stderr.txt")]"
stopTerminal

echo "PASS: exit codes and standard-error lines headless and in a terminal, options anywhere"
