#!/usr/bin/env bash
# A program started by "#U" does not outlive lessonplay ended by SIGTERM or
# SIGHUP: the signal is passed to the program's process group, what is left
# of the group after a short grace is killed (a program that ignores the
# signal included), and the terminal is put back as it was.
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
# One that ignores both signals, as does the program it waits for.
cat >"$work/ign.sh" <<'CHILD'
trap "" TERM HUP
echo $$ >child.pid
echo CHILD RUNNING
sleep 1000
CHILD
chmod +x "$work/ign.sh"
# Writes the chapter that starts the child by COMMANDLINE.
chapterRunning() {
  {
    printf '#EF,7,1\r\n'
    printf '#U%s\r\n' "$1"
    printf '#D0\r\n'
  } >"$work/INTRO.chp"
}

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
# The processes of process group GROUP that are not gone.
groupMembers() {
  local stat rest
  for stat in /proc/[0-9]*/stat; do
    rest=$(cat "$stat" 2>/dev/null) || continue
    rest=${rest##*) }
    read -r state _ group _ <<<"$rest"
    [[ "$group" == "$1" && "$state" != Z ]] && echo "${stat//[^0-9]/}"
  done
  return 0
}
# Waits (at most 3 seconds) until no process of group GROUP is left.
groupGone() {
  local deadline=$(($(nowMs) + 3000))
  while [[ -n "$(groupMembers "$1")" ]]; do
    (($(nowMs) > deadline)) && return 1
    sleep 0.05
  done
}
# A group left behind by a failed run is not left to the machine.
group=""
endLeftovers() {
  [[ -n "$group" ]] && kill -KILL -- "-$group" 2>/dev/null
  cleanup
}
trap endLeftovers EXIT
[[ -n "${LP_KEEP:-}" ]] && trap - EXIT

# the command line, the signal and the exit code the shell sees (128 + the signal's number)
cases=("sh,child.sh TERM 143" "sh,child.sh HUP 129" "./ign.sh TERM 143" "./ign.sh HUP 129")
for c in "${cases[@]}"; do
  read -r line sig want <<<"$c"
  rm -f "$work"/{child,grandchild}.pid
  chapterRunning "$line"
  startInTerminal 100 30
  waitForText "CHILD RUNNING"
  child=$(cat "$work/child.pid")
  alive "$child" || fail "$line, SIG$sig: the child is not running"
  group=$(awk '{print $5}' "/proc/$child/stat")
  [[ "$group" != "$(awk '{print $5}' "/proc/$(cat "$work/pid.txt")/stat")" ]] ||
    fail "$line: the child runs in lessonplay's own process group"

  kill -s "$sig" "$(cat "$work/pid.txt")"
  rc=$(waitForEnd)
  [[ "$rc" == "$want" ]] || fail "$line, SIG$sig: lessonplay ended with $rc, expected $want"
  gone "$child" || fail "$line, SIG$sig: the child outlived lessonplay"
  if [[ -s "$work/grandchild.pid" ]]; then
    gone "$(cat "$work/grandchild.pid")" ||
      fail "$line, SIG$sig: the child's own program outlived lessonplay"
  fi
  groupGone "$group" ||
    fail "$line, SIG$sig: processes of the child's group outlived lessonplay: $(groupMembers "$group")"
  group=""
  checkRestored
  stopTerminal
done

echo "PASS: the child and what it started end with lessonplay after ${#cases[@]} runs"
