#!/usr/bin/env bash
# A lesson in a folder that cannot be written (an installed lesson): the
# resume file and notes files named without a folder (the one the lesson
# brought and a new one) go to a folder for the lesson under
# $XDG_STATE_HOME/lessonplay, and the next run, reading them from there,
# resumes at the kept place and adds to the kept notes. As root
# (who may write anywhere) the runs are made as the user nobody.
# Arguments: the lessonplay binary, the lnkit binary.
set -euo pipefail

lessonplay=$(realpath "$1")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
lesson="$work/lesson"
mkdir "$lesson" "$work/state"

{
  printf '\x0e\x01\x0f\x04'
  printf '\x05START\0\0\0'
  printf '\0\0\0\0\0\0\0\0\0%.0s' 1 2 3
  printf '\x05'
} >"$lesson/TUT.CNF"
printf 'shipped\r\n' >"$lesson/NOTES.TXT"
printf '#QR,A,NOTES.TXT,note\r\n#QR,A,FRESH.TXT,fresh\r\n#JS,MARKERS.RES,resume\r\nFIRST\r\n@Pstep2\r\nSTEP2\r\n#JX\r\n#D0\r\n#X\r\n@Jresume\r\nRESUMED\r\n#QR,S,NOTES.TXT\r\n#D0\r\n#JP\r\n' \
  >"$lesson/START.chp"
chmod 555 "$lesson"

as_user=()
if (($(id -u) == 0)); then
  chown nobody "$work/state"
  chmod 755 "$work" "$work/state"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

play() {
  (cd "$lesson" && XDG_STATE_HOME="$work/state" "${as_user[@]}" "$lessonplay" \
    --keys "$1" --dump "$work/state/dump.txt" --trace "$work/state/trace.txt" TUT.CNF \
    >/dev/null 2>"$work/state/err.txt") || true
}

play ""
grep -q "Illegal file name" "$work/state/trace.txt" && fail "refused: $(grep Illegal "$work/state/trace.txt")"
# The lesson's folder named by its path, "/" as "-".
key=${lesson#/}
kept="$work/state/lessonplay/${key//\//-}/MARKERS.RES"
[[ -f "$kept" ]] || fail "no resume file in the state folder: $(find "$work/state")"
[[ $(cat "$kept") == $'step2\r' ]] || fail "the resume file holds [$(cat "$kept")]"
[[ ! -e "$lesson/MARKERS.RES" ]] || fail "the resume file was written into the lesson"
notes="$(dirname "$kept")/NOTES.TXT"
[[ $(cat "$notes") == $'shipped\r\nnote\r' ]] || fail "the kept notes hold [$(cat "$notes")]"
# A notes file the lesson did not bring is made there too.
fresh="$(dirname "$kept")/FRESH.TXT"
[[ $(cat "$fresh") == $'fresh\r' ]] || fail "the new notes file holds [$(cat "$fresh" 2>&1)]"

rm -f "$work/state/dump.txt" "$work/state/trace.txt"
play "Enter"
grep -q "RESUMED" "$work/state/dump.txt" || fail "the second run did not resume"
[[ $(cat "$notes") == $'shipped\r\nnote\r\nnote\r' ]] || fail "the notes after two runs [$(cat "$notes")]"
grep -c "^note" "$work/state/dump.txt" | grep -q 2 || fail "the kept notes were not shown: $(cat "$work/state/dump.txt")"
[[ $(cat "$lesson/NOTES.TXT") == $'shipped\r' ]] || fail "the lesson's own notes file changed"
echo "PASS: a read-only lesson keeps its place and its notes in the state folder across two runs"
