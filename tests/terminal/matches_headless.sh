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

readColours

# The VGA palette's nearest xterm-256 entries: 6 brown is 130 (#af5f00), not a yellow.
xterm=(16 19 34 37 124 127 130 248 240 63 83 87 203 207 227 231)

# Every attribute on the screen is checked at the first cell that shows a
# character in it (the terminal need not keep the colours of erased blanks).
declare -A seen
checked=0
for ((r = 0; r < 25; r++)); do
  for ((c = 0; c < 80; c++)); do
    [[ "${snapRows[r]:c:1}" == [$' \u00a0'] ]] && continue
    attr="${snapAttrs[r]:c*2:2}"
    [[ -n "${seen[$attr]:-}" ]] && continue
    seen[$attr]=1
    value=$((16#$attr))
    wantFg=${xterm[value & 15]}
    wantBg=${xterm[(value >> 4) & 7]}
    wantBlink=$(((value >> 7) & 1))
    key="$((originRow + r)),$((originCol + c))"
    gotFg=${cellFg[$key]:-none}
    gotBg=${cellBg[$key]:-none}
    gotBlink=${cellBlink[$key]:-none}
    if [[ "$gotFg/$gotBg/$gotBlink" != "$wantFg/$wantBg/$wantBlink" ]]; then
      fail "cell $((c + 1)),$((r + 1)) (attribute $attr): terminal fg/bg/blink $gotFg/$gotBg/$gotBlink, expected $wantFg/$wantBg/$wantBlink"
    fi
    checked=$((checked + 1))
  done
done
# The chapter uses at least these: the page, the frame, the title, the coloured words.
for attr in 17 0F 4F 1E 1F 24 9F 1B 36 45 70; do
  [[ -n "${seen[$attr]:-}" ]] || fail "the snapshot lacks attribute $attr: the chapter did not play as written"
done

# A key ends the wait and the chapter, and so the program.
tmx send-keys -t "$pane" Enter
rc=$(waitForEnd)
[[ "$rc" == 0 ]] || fail "lessonplay ended with $rc: $(cat "$work/stderr.txt")"
checkRestored

echo "PASS: the terminal showed the headless screen (${checked} colours checked) and was restored"
