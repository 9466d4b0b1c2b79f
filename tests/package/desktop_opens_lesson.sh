#!/usr/bin/env bash
# The desktop's view of an installed copy: installed (cmake --install, as
# make install does) into a temporary prefix that is the only XDG data
# folder, the install has refreshed the file type and desktop caches there;
# xdg-mime gives DEMO.CNF our lesson type, the question files theirs, and
# the lesson type's default application is the player's desktop entry; the
# entry's command, run as a file manager runs it (no terminal, DISPLAY set,
# under a window manager), opens the window on that lesson: the window shows
# the demo's first page as the renderer draws its headless snapshot.
# Arguments: the build folder.
set -euo pipefail
export LC_ALL=C.UTF-8

skip() {
  echo "SKIP: $*"
  exit 0
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

build=$(realpath "$1")
for tool in Xvfb xdotool import compare convert openbox wmctrl xdg-mime mimetype \
  update-mime-database update-desktop-database; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

source "$(dirname "$0")/../window/display.sh"
work=$(mktemp -d)
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null || true
  stopDisplay
  [[ -n "${LP_KEEP:-}" ]] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

# The window manager with the machine's own settings, before the folders
# below stand for the whole desktop.
WM=openbox startDisplay
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
share=$prefix/share
export XDG_DATA_DIRS=$share XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CONFIG_DIRS=$work/etc/xdg HOME=$work/home
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
mkdir -p "$HOME"
[[ -s "$share/mime/mime.cache" ]] || fail "the install did not refresh the file type cache"
grep -q 'application/x-lessonplay-lesson=' "$share/applications/mimeinfo.cache" ||
  fail "the install did not refresh the desktop entries' cache"

demo=$share/lessonplay/demo
# The question files and the lesson's own quiz and test files; the last two
# also by their signature alone, under a name that says nothing.
cp "$demo/ONETRY.LNQ" "$work/quiz-without-extension"
cp "$demo/NUMBERS.LNT" "$work/test-without-extension"
while read -r file type; do
  got=$(xdg-mime query filetype "$file")
  [[ "$got" == "$type" ]] || fail "xdg-mime gives $file the type [$got], not $type"
done <<LIST
$demo/DEMO.CNF application/x-lessonplay-lesson
$demo/DEMO.QIZ application/x-lessonplay-matching-quiz
$demo/DEMO.MLT application/x-lessonplay-multiple-choice
$demo/DEMO.TST application/x-lessonplay-typed-test
$demo/ONETRY.LNQ application/x-lessonplay-lesson-quiz
$demo/NUMBERS.LNT application/x-lessonplay-lesson-test
$work/quiz-without-extension application/x-lessonplay-lesson-quiz
$work/test-without-extension application/x-lessonplay-lesson-test
LIST
entry=$(xdg-mime query default application/x-lessonplay-lesson)
[[ "$entry" == org.example.lessonplay.lessonplay.desktop ]] ||
  fail "the lesson type's default application is [$entry]"
[[ $(xdg-mime query default application/x-lessonplay-matching-quiz) == \
  org.example.lessonplay.quizplay.desktop ]] || fail "quizplay is not the quizzes' application"

# The picture the window must show: the first page, played headless.
(cd "$demo" && "$prefix/bin/lessonplay" --keys snap --dump "$work/snap.txt" DEMO.CNF >/dev/null 2>&1) || true
head -54 "$work/snap.txt" >"$work/first.txt"
"$prefix/bin/lnkit" shot "$work/first.txt" "$work/expected.png" || fail "lnkit shot failed"

# The entry's command with the file for %f, started as a file manager
# starts it: its own session, no terminal for input or output.
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/$entry")
[[ "$exec_line" == "lessonplay --window %f /S" ]] || fail "the entry runs [$exec_line]"
read -r -a command <<<"${exec_line/\%f/$demo/DEMO.CNF}"
# The X pointer off the window, so that no cell shows it.
DISPLAY=$display xdotool mousemove 1599 999
(cd "$work" && PATH=$prefix/bin:$PATH DISPLAY=$display SDL_AUDIODRIVER=dummy exec setsid "${command[@]}" \
  </dev/null >"$work/stdout.txt" 2>"$work/stderr.txt") &
pid=$!
window=$(waitForWindow lessonplay)
[[ -n "$window" ]] || fail "no window appeared: $(cat "$work/stderr.txt")"
# The first page blinks: a picture in the blink's visible half matches.
diff=""
for _ in $(seq 60); do
  sleep 0.1
  DISPLAY=$display import -window "$window" "$work/window.png" 2>/dev/null || continue
  convert "$work/window.png" -sample 50% "$work/window1x.png"
  diff=$(compare -metric AE "$work/window1x.png" "$work/expected.png" null: 2>&1 || true)
  [[ "$diff" == 0 ]] && break
done
[[ "$diff" == 0 ]] || fail "the window does not show the demo's first page ($diff dots differ)"
DISPLAY=$display wmctrl -i -c "$window"
rc=0
wait "$pid" || rc=$?
pid=""
[[ "$rc" == 255 ]] || fail "closing the window ended the player with $rc"
echo "PASS: DEMO.CNF is our lesson type, opened by our entry in a window on its first page"
