#!/usr/bin/env bash
# lessonplay started without an argument in the demo folder, in a real
# terminal (tmux): the file-name prompt, the directory picker and the lesson
# chosen in it with the keys, a name with an accented letter typed as UTF-8,
# then, from the chapter menu, a typed answer with accented letters and its
# verdict; each screen as the headless run of the same keys shows it.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
lnkit=$(realpath "$2")
demoSource=$(realpath "$(dirname "$0")/../../examples/demo")
source "$(dirname "$0")/terminal_session.bash"

# The demo folder, built from its sources as the build does it (the sung
# greeting aside), in place of the session's own small lesson.
rm -f "$work/TUT.CNF" "$work/INTRO.chp"
for src in "$demoSource"/*; do
  name=$(basename "$src")
  case "$name" in
    CMakeLists.txt | README.md) ;;
    *.txt) "$lnkit" build "$src" "$work/${name%.txt}" >/dev/null ;;
    *.chp) "$lnkit" scramble "$src" "$work/$name" >/dev/null ;;
    *) cp "$src" "$work/$name" ;;
  esac
done
[[ -f "$work/DEMO.CNF" ]] || fail "the demo was not built"

# The headless run: the prompt, the picker, the second page, the name typed,
# then the noises page and the menu passed, the typed answer and its verdict.
(cd "$work" && "$lessonplay" --dump "$work/snap.txt" --keys \
  'snap Enter snap End Enter "n" snap "n" "Zoé" snap Enter "n" "12345" "n" F2 "café à Paris" snap Enter snap' \
  >/dev/null 2>&1) || true
loadSnapshot "$work/snap.txt" 5
[[ "${snapRows[11]}" == *"Right! Paris it is."* ]] ||
  fail "the headless run did not take the accented answer: ${snapRows[11]}"
rm -f "$work"/*.TXT

startProgramInTerminal 90 28 "$lessonplay"
waitForText "CONFIGURATION"
loadSnapshot "$work/snap.txt" 0
waitForScreen

tmx send-keys -t "$pane" Enter
waitForText "DEMO.CNF"
loadSnapshot "$work/snap.txt" 1
waitForScreen

tmx send-keys -t "$pane" End
sleep 0.2
tmx send-keys -t "$pane" Enter
waitForText "Welcome to the lesson player"
tmx send-keys -t "$pane" n
loadSnapshot "$work/snap.txt" 2
waitForScreen

tmx send-keys -t "$pane" n
waitForText "What is your name?"
tmx send-keys -t "$pane" -l 'Zoé'
loadSnapshot "$work/snap.txt" 3
waitForScreen

# The name, the noises (each wait cut short by a key) and the menu.
tmx send-keys -t "$pane" Enter
waitForText "Hello, Zoé!"
tmx send-keys -t "$pane" n
waitForText "Sounds from the speaker"
for key in 1 2 3 4 5; do
  sleep 0.3
  tmx send-keys -t "$pane" "$key"
done
waitForText "That is the end of the first chapter"
tmx send-keys -t "$pane" n
waitForText "Choose a chapter"
tmx send-keys -t "$pane" F2
waitForText "What is the capital of France?"
tmx send-keys -t "$pane" -l 'café à Paris'
loadSnapshot "$work/snap.txt" 4
waitForScreen

tmx send-keys -t "$pane" Enter
loadSnapshot "$work/snap.txt" 5
waitForScreen

echo "PASS: the demo's lesson chosen in the picker, accented letters typed as in the headless run"
