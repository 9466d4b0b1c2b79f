#!/usr/bin/env bash
# A program started by "#U" does not outlive lessonplay ended by SIGTERM or
# SIGHUP: the signal is passed to the program's process group, and the
# terminal is put back as it was.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
source "$(dirname "$0")/terminal_session.bash"

# The child and the program it starts in turn wait far longer than the test.
cat >"$work/child.sh" <<'CHILD'
echo $$ >child.pid
sleep 30 &
echo $! >grandchild.pid
echo CHILD RUNNING
wait
CHILD
{
  printf '#EF,7,1\r\n'
  printf '#Ush,child.sh\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

# Running, or stopped: anything but gone or a zombie waiting to be reaped.
alive() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n "$state" && "$state" != Z ]]
}
# Waits (at most 3 seconds) for process PID to end.
gone() {
  local deadline=$(($(nowMs) + 3000))
  while alive "$1"; do
    (($(nowMs) > deadline)) && return 1
    sleep 0.05
  done
}

# signal and the exit code the shell sees (128 + the signal's number)
cases=("TERM 143" "HUP 129")
for c in "${cases[@]}"; do
  read -r sig want <<<"$c"
  rm -f "$work"/{child,grandchild}.pid
  startInTerminal 100 30
  waitForText "CHILD RUNNING"
  child=$(cat "$work/child.pid")
  grandchild=$(cat "$work/grandchild.pid")
  alive "$child" || fail "SIG$sig: the child is not running"

  kill -s "$sig" "$(cat "$work/pid.txt")"
  rc=$(waitForEnd)
  [[ "$rc" == "$want" ]] || fail "SIG$sig: lessonplay ended with $rc, expected $want"
  gone "$child" || fail "SIG$sig: the child outlived lessonplay"
  gone "$grandchild" || fail "SIG$sig: the child's own program outlived lessonplay"
  checkRestored
  stopTerminal
done

echo "PASS: the child and its program end with lessonplay after ${#cases[@]} signals"
