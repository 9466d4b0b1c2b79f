#!/usr/bin/env bash
# The Debian package as Debian's own checks see it: lintian on the .deb, and
# desktop-file-validate and appstreamcli on the desktop entries and the
# AppStream metadata it holds. Any error or warning fails the test.
# Argument: the build folder.
set -euo pipefail

build=$(realpath "$1")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || {
    echo "SKIP: $tool is not installed"
    exit 0
  }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/lessonplay_*.deb)

# lintian's own remark about running as root is no finding about the package.
rc=0
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || rc=$?
grep -v 'running with root privileges is not recommended' "$work/lintian.txt" >"$work/findings.txt" || true
[[ "$rc" == 0 && ! -s "$work/findings.txt" ]] ||
  fail "lintian (exit code $rc) reports: $(cat "$work/findings.txt")"

dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
entries=("$share"/applications/*.desktop)
[[ ${#entries[@]} == 2 ]] || fail "the package holds ${#entries[@]} desktop entries, not 2"
out=$(desktop-file-validate "${entries[@]}" 2>&1) || fail "desktop-file-validate failed: $out"
[[ -z "$out" ]] || fail "desktop-file-validate reports: $out"

metainfo=("$share"/metainfo/*.metainfo.xml)
rc=0
out=$(appstreamcli validate --no-net "${metainfo[@]}" 2>&1) || rc=$?
[[ "$rc" == 0 ]] || fail "appstreamcli validate failed ($rc): $out"
grep -q '^[EW]:' <<<"$out" && fail "appstreamcli reports: $out"
# The metainfo names the desktop entry that the package installs.
id=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
[[ -e "$share/applications/$id" ]] || fail "the metainfo launches $id, which is not installed"
echo "PASS: lintian, desktop-file-validate and appstreamcli find nothing in $(basename "$deb")"
