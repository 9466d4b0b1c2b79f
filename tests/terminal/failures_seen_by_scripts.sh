#!/usr/bin/env bash
# What a script sees of the players: the exit code and the one line on
# standard error of each kind of start that failed and of a break, in a real
# terminal and headless; options after the file name; -h; --help and
# --version on a full disk or with extra arguments. In a terminal a file
# named on the command line that cannot be played never takes the terminal:
# nothing is written to it and the program ends at once, as a command-line
# tool does; a file the lesson names is shown in the message box, and its
# line comes once the terminal is given back.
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

# Files that cannot be played: a configuration of another kind, a question
# file, a folder, a configuration cut short, a lesson whose chapter lies
# beside its configuration in another folder.
printf 'tals of a question file, as long as a configuration or longer\r\n' >"$work/QUIZ.CNF"
cp "$work/QUIZ.CNF" "$work/DEMO.QIZ"
head -c 20 "$work/TUT.CNF" >"$work/SHORT.CNF"
printf '# A lesson\n\nPlay it with lessonplay TUT.CNF.\n' >"$work/README.md"
mkdir "$work/lessons"
{
  printf '\x0f\x01\x0e\x04'
  printf '\x06BESIDE\0\0'
  printf '\0\0\0\0\0\0\0\0\0%.0s' 1 2 3
  printf '\x05'
} >"$work/lessons/SUB.CNF"
printf '#D0\r\n' >"$work/lessons/BESIDE.chp"

# One failure per row: the program, its argument, the exit code and the line
# on standard error; and in a terminal, what the screen shows before a key
# (Enter) ends it, or "-" when the terminal is not taken at all. "/LN" is
# the switch a lesson gives the quiz player it starts on the lesson's screen:
# a file the lesson names is shown in the message box.
failures=(
  "lessonplay|nosuch.CNF|1|lessonplay: nosuch.CNF: not found|-"
  "lessonplay|QUIZ.CNF|1|lessonplay: QUIZ.CNF: not a lesson configuration|-"
  "lessonplay|README.md|1|lessonplay: README.md: not a lesson configuration|-"
  "lessonplay|DEMO.QIZ|1|lessonplay: DEMO.QIZ: a question file: quizplay plays it|-"
  "lessonplay|lessons|1|lessonplay: lessons: a folder, not a lesson configuration|-"
  "lessonplay|SHORT.CNF|1|lessonplay: SHORT.CNF: damaged at byte 20 (read past the end)|-"
  "lessonplay|lessons/SUB.CNF|1|lessonplay: BESIDE: not found here, but beside the configuration: /S plays the lesson from its own folder|/S plays the lesson"
  "quizplay|TUT.CNF|1|quizplay: TUT.CNF: a lesson configuration: lessonplay plays it|-"
  "quizplay|nosuch.qiz|1|quizplay: nosuch.qiz: not found|-"
  "quizplay|nosuch|1|quizplay: nosuch: not a question file (.QIZ, .TST or .MLT)|-"
  "quizplay|nosuch.qiz /LN|1|quizplay: nosuch.qiz: not found|cannot find the file nosuch.qiz"
)
binary() { [[ "$1" == lessonplay ]] && echo "$lessonplay" || echo "$quizplay"; }

# Headless, the options before and after the file name.
for row in "${failures[@]}"; do
  IFS='|' read -r program file code line _ <<<"$row"
  # shellcheck disable=SC2086 # the file and its switch
  run "$(binary "$program")" --headless $file --keys "Enter Enter"
  expect "$code" "$line" "$program $file, headless"
done
run "$lessonplay" TUT.CNF --headless --keys Enter
expect 0 "" "--headless after the file name"
run "$lessonplay" -h
[[ "$rc" == 0 && "$out" == "Usage: lessonplay "* ]] || fail "-h: exit $rc, [$out]"

# In a terminal: the screen first, then, once the terminal is given back,
# the line on the shell's screen and the exit code. A file on the command
# line: no key, and not one byte to the terminal (no screen cleared, no
# alternate screen, no mouse reports).
for row in "${failures[@]}"; do
  IFS='|' read -r program file code line shown <<<"$row"
  # shellcheck disable=SC2086
  startProgramLogged 80 25 "$(binary "$program")" $file
  if [[ "$shown" == - ]]; then
    rc=$(waitForEnd)
    [[ ! -s "$work/output.log" ]] ||
      fail "$program $file took the terminal: [$(od -c "$work/output.log" | head -5)]"
  else
    waitForText "$shown"
    tmx send-keys -t "$pane" Enter
    rc=$(waitForEnd)
    [[ -s "$work/output.log" ]] || fail "the output of $program $file to the terminal was not seen"
  fi
  [[ "$rc" == "$code" ]] || fail "in a terminal $program $file ended with $rc"
  checkRestored
  [[ $(cat "$work/stderr.txt") == "$line" ]] ||
    fail "standard error of $program $file in the terminal: [$(cat "$work/stderr.txt")]"
  stopTerminal
done

# A break in a terminal: the break screen, then exit code 255 and its line.
startProgramInTerminal 80 25 "$lessonplay" TUT.CNF --no-mouse
waitForText "Terminal check"
tmx send-keys -t "$pane" C-c
waitForText "BREAK KEY PRESSED"
tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 255 ]] || fail "a break in a terminal ended with $rc"
checkRestored
[[ $(cat "$work/stderr.txt") == "lessonplay: stopped by a break (Ctrl-C or Ctrl-Break)" ]] ||
  fail "standard error of a break in the terminal: [$(cat "$work/stderr.txt")]"
stopTerminal

echo "PASS: exit codes and standard-error lines headless and in a terminal, options anywhere"
