#!/usr/bin/env bash
# The manual pages keep up with the programs: every option the players' and
# lnkit's own help lists, and every lnkit command, has its entry in the
# page, a player's page lists no option the player does not take, and the
# players' pages give each exit status.
# Argument: the build folder.
set -euo pipefail

build=$(realpath "$1")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[[ -f "$build/man/lessonplay.1.gz" ]] || {
  echo "SKIP: the manual pages were not built (scdoc is missing)"
  exit 0
}
# A page as plain words: bold, italics and the roff escapes taken off.
page() { zcat "$build/man/$1.1.gz" | sed -e 's/\\f[BIR]//g' -e 's/\\&//g' -e 's/\\-/-/g'; }

for program in lessonplay quizplay; do
  text=$(page "$program")
  binary="$build/apps/$program/$program"
  taken=$("$binary" --help | grep -oE '^  (-h, )?--[a-z-]+' | sed 's/.*--/--/')
  while read -r option; do
    grep -qE "^(-h, )?$option\b" <<<"$text" || fail "$program(1) has no entry for $option"
  done <<<"$taken"
  while read -r option; do
    grep -qxF -- "$option" <<<"$taken" || fail "$program(1) lists $option, which $program does not take"
  done < <(sed -n '/^.SH OPTIONS/,/^.SH KEYS/p' <<<"$text" | grep -oE '^(-h, )?--[a-z-]+' | sed 's/.*--/--/')
  for status in 0 1 2 3 255; do
    grep -qE "^$status(,|$)|, $status(,|$)" <<<"$(sed -n '/^.SH EXIT STATUS/,/^.SH FILES/p' <<<"$text")" ||
      fail "$program(1) gives no exit status $status"
  done
done

text=$(page lnkit)
while read -r command; do
  grep -qE "^(-h, )?$command\b" <<<"$text" || fail "lnkit(1) has no entry for lnkit $command"
done < <("$build/tools/lnkit/lnkit" --help | grep -oE '^  lnkit [a-z-]+' | awk '{print $2}')
echo "PASS: the manual pages name every option, command and exit status"
