#!/usr/bin/env bash
# make package needs only what building and packaging need: the deps script
# without --test, the tests not built; make test still installs and builds
# them, and make demo builds none. Read from make -n, which runs nothing.
# Argument: the source folder.
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
command -v make >/dev/null 2>&1 || {
  echo "SKIP: make is not installed"
  exit 0
}
cd "$1"
# The commands of TARGET, as make would run them.
commands() { make -n --no-print-directory "$1" BUILD=build-dry-run; }

package=$(commands package)
grep -q 'install-deps.sh --package' <<<"$package" ||
  fail "make package: no deps for packaging"$'\n'"$package"
! grep -q -- '--test' <<<"$package" || fail "make package installs the test packages"$'\n'"$package"
grep -q -- '-DLP_TESTS=OFF' <<<"$package" || fail "make package builds the tests"$'\n'"$package"
! grep -qE 'ctest|lp_tests' <<<"$package" || fail "make package runs the tests"$'\n'"$package"
grep -q 'cpack -G DEB' <<<"$package" || fail "make package makes no package"$'\n'"$package"

tests=$(commands test)
grep -q 'install-deps.sh --test' <<<"$tests" || fail "make test: no test packages"$'\n'"$tests"
grep -q -- '-DLP_TESTS=ON' <<<"$tests" || fail "make test builds no tests"$'\n'"$tests"

demo=$(commands demo)
! grep -q -- '--test' <<<"$demo" || fail "make demo installs the test packages"$'\n'"$demo"
grep -q -- '-DLP_TESTS=OFF' <<<"$demo" || fail "make demo builds the tests"$'\n'"$demo"
echo "PASS: make package and make demo need no test package and build no test; make test does"
