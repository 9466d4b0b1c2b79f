#!/usr/bin/env bash
# The Debian package: built with cpack from the build tree, unpacked with
# dpkg-deb into a temporary folder, its dependencies those dpkg-shlibdeps
# found, its programs stripped, and the installed demo played headless by
# the installed program without the self-check's warning.
# Argument: the build folder.
set -euo pipefail

build=$(realpath "$1")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v cpack >/dev/null && command -v dpkg-deb >/dev/null || {
  echo "SKIP: cpack or dpkg-deb is missing"
  exit 0
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/lessonplay_*.deb)
dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libncursesw6 libsdl2 libsndfile1 libc6; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: [$depends]"
done
# Every line of the long description as apt wraps it (two spaces would show it verbatim).
dpkg-deb -f "$deb" Description | tail -n +2 | grep -q '^  ' &&
  fail "the description has lines shown verbatim: $(dpkg-deb -f "$deb" Description)"
for file in bin/lessonplay bin/quizplay bin/lnkit share/man/man1/lessonplay.1.gz \
  share/man/man1/quizplay.1.gz share/man/man1/lnkit.1.gz \
  share/bash-completion/completions/lessonplay share/lessonplay/demo/DEMO.CNF \
  share/lessonplay/demo/README.md; do
  [[ -e "$root/$file" ]] || fail "the package has no $file"
done
readelf -S "$root/bin/lessonplay" | grep -q '\.symtab' && fail "the installed lessonplay is not stripped"

cd "$root/share/lessonplay/demo"
set +e
"$root/bin/lessonplay" --keys "snap" --dump "$work/dump.txt" --trace "$work/trace.txt" DEMO.CNF \
  >/dev/null 2>"$work/err.txt"
rc=$?
set -e
[[ "$rc" == 3 ]] || fail "the installed demo ended with $rc: $(cat "$work/err.txt")"
grep -q "Warning: this program file" "$work/trace.txt" && fail "the stripped program warns of itself"
[[ $(head -1 "$work/dump.txt") == screen ]] || fail "the installed demo showed no screen"
set +e
"$root/bin/quizplay" --keys "snap" --trace "$work/quiz.txt" DEMO.QIZ >/dev/null 2>&1
set -e
grep -q "Warning: this program file" "$work/quiz.txt" && fail "the stripped quizplay warns of itself"
echo "PASS: $(basename "$deb") unpacks, depends on [$depends] and plays the demo stripped"
