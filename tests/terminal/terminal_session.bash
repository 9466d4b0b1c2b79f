# Shared by the terminal tests: a small lesson in a temporary folder and
# lessonplay started in a detached tmux session of a given size.
# Sourced with the lessonplay binary in $lessonplay.

export LC_ALL=C.UTF-8

skip() {
  echo "SKIP: $*"
  exit 0
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

command -v tmux >/dev/null 2>&1 || skip "tmux is not installed"

work=$(mktemp -d)
sock="$work/tmux.sock"
pane="lp:0.0"
tmx() { tmux -S "$sock" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# LP_KEEP=1 keeps the folder and the tmux server for a look afterwards.
[[ -n "${LP_KEEP:-}" ]] && trap - EXIT

nowMs() { echo $(($(date +%s%N) / 1000000)); }
capture() { tmx capture-pane -p -t "$pane" "$@" 2>/dev/null || true; }

# The configuration: normal colours white on blue, highlight yellow on red,
# first chapter INTRO, no help, hypertext or screen file, the full command set.
{
  printf '\x0f\x01\x0e\x04'
  printf '\x05INTRO\0\0\0'
  printf '\0\0\0\0\0\0\0\0\0%.0s' 1 2 3
  printf '\x05'
} >"$work/TUT.CNF"
[[ $(stat -c %s "$work/TUT.CNF") -eq 41 ]] || fail "the configuration is not 41 bytes"

# The chapter, in code page 437 with CR LF line ends: a title box (double
# frame), colour codes, a blinking word, single and double box-drawing
# characters, shades and a few symbols; it ends waiting for a key.
{
  printf '#EF,7,1\r\n'
  printf '#T15,4,Terminal check\r\n'
  printf '#C5,R6\r\n'
  printf '~Y~IYellow~N plain ~R~gred on green~N ~Fblink~N ~~ tilde\r\n'
  printf '#C5,R8\r\n'
  printf '\xda\xc4\xc4\xbf \xc9\xcd\xcd\xbb \xb0\xb1\xb2\xdb \x03\x04\x05\x06 \x82\x9a\xe1 \xfb\r\n'
  printf '\xc0\xc4\xc4\xd9 \xc8\xcd\xcd\xbc \xdf\xdc\xdd\xde \x10\x11\x1e\x1f \xae\xaf\r\n'
  printf '#C10,R12\r\n'
  printf '~Epage ~C~ICyan~N ~Y~cbrown on cyan~N ~M~rmagenta on red~N ~Z~wblack on grey~N\r\n'
  printf '#C1,R25\r\n'
  printf '~Y~IThe bottom row, column 1 onwards.\r\n'
  printf '#D0\r\n'
} >"$work/INTRO.chp"

# Starts lessonplay on the lesson in a COLS x ROWS terminal.
startInTerminal() {
  startProgramInTerminal "$1" "$2" "$lessonplay" TUT.CNF
}

# Starts PROGRAM with ARGS in the work folder in a COLS x ROWS terminal. The
# pane keeps the terminal modes (size aside) before and after (before.txt,
# after.txt), the exit code (rc.txt), the program's own process id (pid.txt)
# and its error output.
startProgramInTerminal() {
  termCols=$1
  termRows=$2
  shift 2
  originCol=$(((termCols - 80) / 2))
  originRow=$(((termRows - 25) / 2))
  local command
  command=$(printf ' %q' "$@")
  local hold=""
  [[ -n "${holdStart:-}" ]] && hold='until [ -e go ]; do sleep 0.02; done'
  cat >"$work/run.sh" <<RUN
cd "$work"
ulimit -c 0
$hold
stty -a | tail -n +2 >before.txt
TERM=xterm-256color sh -c 'echo \$\$ >pid.txt; exec$command' 2>stderr.txt
echo \$? >rc.txt
stty -a | tail -n +2 >after.txt
exec sleep 60
RUN
  tmx new-session -d -s lp -x "$termCols" -y "$termRows" "bash $work/run.sh" >/dev/null 2>&1 ||
    skip "tmux cannot start a session here"
}

# Waits (at most 5 seconds) for the program to end; prints its exit code.
waitForEnd() {
  local deadline=$(($(nowMs) + 5000))
  until [[ -s "$work/rc.txt" && -s "$work/after.txt" ]]; do
    (($(nowMs) > deadline)) && fail "the program did not end"
    sleep 0.05
  done
  cat "$work/rc.txt"
}

# The terminal is as it was: same modes, main screen, cursor shown, no mouse reports.
checkRestored() {
  diff "$work/before.txt" "$work/after.txt" >/dev/null ||
    fail "the terminal modes changed: $(diff "$work/before.txt" "$work/after.txt")"
  local state
  state=$(tmx display-message -p -t "$pane" \
    '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_button_flag} #{mouse_standard_flag}')
  [[ "$state" == "0 1 0 0 0" ]] ||
    fail "the terminal was not restored (alternate cursor any-motion button standard: $state)"
}

# As startProgramInTerminal, with every byte written to the terminal from the
# program's start on kept in output.log.
startProgramLogged() {
  holdStart=1 startProgramInTerminal "$@"
  : >"$work/output.log"
  tmx pipe-pane -t "$pane" -o "cat >>'$work/output.log'"
  touch "$work/go"
}

# Ends the tmux session and forgets the last run's files.
stopTerminal() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -f "$work"/{before,after,rc,pid,stderr}.txt "$work/go" "$work/output.log"
}

# Waits (at most 5 seconds) until the pane shows TEXT.
waitForText() {
  local deadline=$(($(nowMs) + 5000))
  until capture | grep -qF -- "$1"; do
    (($(nowMs) > deadline)) && fail "the terminal never showed \"$1\":"$'\n'"$(capture)"
    sleep 0.05
  done
}

# Takes snapshot number N (from 0) of a dump file into snapRows and snapAttrs,
# code 0 (␀) as the blank the terminal shows.
loadSnapshot() {
  local first=$((54 * $2 + 1))
  [[ $(sed -n "${first}p" "$1") == screen ]] || fail "no snapshot $2 in $1"
  mapfile -t snapRows < <(sed -n "$((first + 1)),$((first + 25))p" "$1" | sed 's/␀/ /g')
  mapfile -t snapAttrs < <(sed -n "$((first + 27)),$((first + 51))p" "$1")
  [[ ${#snapRows[@]} -eq 25 && ${#snapAttrs[@]} -eq 25 ]] || fail "snapshot $2 is incomplete"
}

# Compares the 80 x 25 area of the pane with snapRows; sets diffs.
compareText() {
  local -a lines
  mapfile -t lines < <(capture)
  diffs=""
  local r got
  for ((r = 0; r < 25; r++)); do
    got="${lines[originRow + r]:-}"
    ((${#got} < termCols)) && got+=$(printf '%*s' $((termCols - ${#got})) '')
    got="${got:originCol:80}"
    if [[ "$got" != "${snapRows[r]}" ]]; then
      diffs+="row $((r + 1)):"$'\n'"  terminal [$got]"$'\n'"  headless [${snapRows[r]}]"$'\n'
    fi
  done
}

# Waits (at most 10 seconds) until the pane shows snapRows.
waitForScreen() {
  local deadline=$(($(nowMs) + 10000))
  while :; do
    compareText
    [[ -z "$diffs" ]] && return 0
    if (($(nowMs) > deadline)); then
      [[ -s "$work/stderr.txt" ]] && cat "$work/stderr.txt" >&2
      fail "the terminal does not show the headless screen:"$'\n'"$diffs"
    fi
    sleep 0.1
  done
}

# The colours of the pane, cell by cell (0-based row,column of the terminal):
# the capture with escape sequences, split into one escape sequence or one
# character a line, and followed cell by cell.
declare -A cellFg cellBg cellBlink
readColours() {
  cellFg=() cellBg=() cellBlink=()
  local fg=def bg=def blink=0 y=0 x=0 lineNo token p
  local -a params
  while IFS= read -r token; do
    lineNo=${token%%:*}
    token=${token#*:}
    if ((lineNo - 1 != y)); then
      y=$((lineNo - 1))
      x=0
    fi
    if [[ "$token" == $'\e['* ]]; then
      [[ "$token" == *m ]] || continue
      token=${token#$'\e['}
      token=${token%m}
      IFS=';' read -r -a params <<<"${token:-0}"
      for ((p = 0; p < ${#params[@]}; p++)); do
        case "${params[p]:-0}" in
          0) fg=def bg=def blink=0 ;;
          5) blink=1 ;;
          25) blink=0 ;;
          3[0-7]) fg=$((params[p] - 30)) ;;
          9[0-7]) fg=$((params[p] - 90 + 8)) ;;
          4[0-7]) bg=$((params[p] - 40)) ;;
          10[0-7]) bg=$((params[p] - 100 + 8)) ;;
          39) fg=def ;;
          49) bg=def ;;
          38) [[ "${params[p + 1]:-}" == 5 ]] && fg=${params[p + 2]} && p=$((p + 2)) ;;
          48) [[ "${params[p + 1]:-}" == 5 ]] && bg=${params[p + 2]} && p=$((p + 2)) ;;
        esac
      done
      continue
    fi
    cellFg[$y,$x]=$fg
    cellBg[$y,$x]=$bg
    cellBlink[$y,$x]=$blink
    x=$((x + 1))
  done < <(capture -e | grep -noE $'\e''\[[0-9;:]*[@-~]|.')
}

# Checks the pane's colours against snapAttrs at the first cell of each
# attribute that shows a character (the terminal need not keep the colours
# of erased blanks); sets checkedAttrs to the attributes seen.
checkSnapshotColours() {
  # The VGA palette's nearest xterm-256 entries: 6 brown is 130 (#af5f00), not a yellow.
  local -a xterm=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)
  local r c attr value want got key
  checkedAttrs=()
  readColours
  for ((r = 0; r < 25; r++)); do
    for ((c = 0; c < 80; c++)); do
      [[ "${snapRows[r]:c:1}" == [$' \u00a0'] ]] && continue
      attr="${snapAttrs[r]:c*2:2}"
      [[ -n "${checkedAttrs[$attr]:-}" ]] && continue
      checkedAttrs[$attr]=1
      value=$((16#$attr))
      want="${xterm[value & 15]}/${xterm[(value >> 4) & 7]}/$(((value >> 7) & 1))"
      key="$((originRow + r)),$((originCol + c))"
      got="${cellFg[$key]:-none}/${cellBg[$key]:-none}/${cellBlink[$key]:-none}"
      [[ "$got" == "$want" ]] ||
        fail "cell $((c + 1)),$((r + 1)) (attribute $attr): terminal fg/bg/blink $got, expected $want"
    done
  done
}
declare -A checkedAttrs
