#!/usr/bin/env bash
# The bash completion offers what the programs themselves list: the players'
# options, lnkit's commands and, after "lnkit help", its commands and formats;
# a configuration's name for lessonplay and a question file's for quizplay.
# Argument: the build folder.
set -euo pipefail

build=$(realpath "$1")
source_dir=$(dirname "$(dirname "$(dirname "$(realpath "$0")")")")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
PATH="$build/apps/lessonplay:$build/apps/quizplay:$build/tools/lnkit:$PATH"
# shellcheck source=/dev/null
source "$source_dir/docs/completion/lessonplay"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/TUT.CNF" "$work/demo.qiz" "$work/notes.txt"
cd "$work"

# Completes the words given, the last one the word under the cursor.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  case "$1" in
    lnkit) _lp_lnkit ;;
    *) _lp_player ;;
  esac
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
  local got
  got=$(complete_words "${@:2}")
  [[ "$got" == "$1" ]] || fail "completing [${*:2}]: [$got], expected [$1]"
}

expect "--no-mouse --no-programs --no-sound " lessonplay --no-
expect "--no-mouse --no-programs --no-sound " quizplay --no-
expect "--version " lessonplay --vers
expect "TUT.CNF " lessonplay ""
expect "demo.qiz " quizplay ""
expect "/S " lessonplay TUT.CNF /S
expect "/LN " quizplay demo.qiz /L
expect "scramble screen-file screen-image shot " lnkit help s
expect "shot " lnkit sh
expect "--guess " lnkit descramble --g
echo "PASS: the completion offers the options, commands and files the programs take"
