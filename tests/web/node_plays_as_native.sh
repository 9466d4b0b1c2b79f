#!/usr/bin/env bash
# The WebAssembly players under node play as the native ones: the demo
# toured through one input script, and a quiz played through another, give
# the same dump, the same trace, the same printer output and the same files
# left in the lesson's folder, byte for byte.
#   node_plays_as_native.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
native=$(cd "$1" && pwd)
web=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# play NAME PROGRAM ARGS...: plays in a fresh copy of the demo with both
# builds and compares what each left.
play() {
  local name=$1 program=$2
  shift 2
  for build in native node; do
    local dir=$work/$name-$build
    cp -r "$native/demo" "$dir"
    local bin=$native/apps/$program/$program
    [[ $build == node ]] && bin=$web/node/$program
    local code=0
    (cd "$dir" && "$bin" --no-programs --printer printed.txt --dump "$work/$name-$build.dump" \
      --trace "$work/$name-$build.trace" "$@" >"$work/$name-$build.out" 2>&1) || code=$?
    echo "exit code $code" >>"$work/$name-$build.out"
  done
  local what
  for what in dump trace out; do
    if ! cmp -s "$work/$name-native.$what" "$work/$name-node.$what"; then
      echo "FAIL $name: the $what differs (native, node):"
      diff "$work/$name-native.$what" "$work/$name-node.$what" | head -20
      failed=1
    fi
  done
  if ! diff -r "$work/$name-native" "$work/$name-node" >/dev/null; then
    echo "FAIL $name: the files left differ:"
    diff -r "$work/$name-native" "$work/$name-node" | head -20
    failed=1
  fi
  # A tour that stopped early would compare two empty runs.
  if [[ $(grep -c '^screen$' "$work/$name-native.dump" || true) -lt "${min_snaps:-1}" ]]; then
    echo "FAIL $name: only $(grep -c '^screen$' "$work/$name-native.dump") snapshots"
    failed=1
  fi
}

min_snaps=60 play tour lessonplay --keys-file "$here/demo_tour.keys" DEMO.CNF
min_snaps=5 play quiz quizplay --keys-file "$here/demo_quiz.keys" DEMO.QIZ

# Without --no-programs too, the node player starts no program: the demo's
# command and its quiz player are refused, and the chapter goes on to its end.
cp -r "$native/demo" "$work/programs"
(cd "$work/programs" && "$web/node/lessonplay" --keys 'Space Space Space' --trace "$work/programs.trace" \
  --start PROGRAMS DEMO.CNF >/dev/null 2>&1) || true
refused=$(grep -c '^refused ' "$work/programs.trace" || true)
if [[ $refused -ne 2 ]] || grep -q '^run ' "$work/programs.trace"; then
  echo "FAIL programs: the node player's trace:"
  cat "$work/programs.trace"
  failed=1
fi

if [[ $failed -ne 0 ]]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
