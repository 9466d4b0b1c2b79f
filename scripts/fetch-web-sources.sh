#!/usr/bin/env bash
# Fetches zlib's source (with minizip in contrib/minizip), which the web
# build compiles for WebAssembly: Debian ships zlib and minizip built for the
# machine only. The source comes from Debian's own source package, unpacked
# into DIR/zlib (nothing is fetched when it is already there).
#   fetch-web-sources.sh DIR
set -euo pipefail
dir=$1
[[ -f "$dir/zlib/contrib/minizip/unzip.c" ]] && exit 0
mkdir -p "$dir"
work=$(mktemp -d "$dir/fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT

# apt-get source needs a deb-src line for Debian's repository.
if ! (cd "$work" && apt-get source --download-only zlib >/dev/null 2>&1); then
  line=/etc/apt/sources.list.d/lessonplay-src.sources
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  src="Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [[ $(id -u) -ne 0 ]]; then
    echo "zlib's source package cannot be fetched: no deb-src line. As root, write" >&2
    echo "$line with:" >&2
    echo "$src" >&2
    echo "then run apt-get update." >&2
    exit 1
  fi
  echo "Adding Debian's source packages ($line) to fetch zlib's source"
  echo "$src" >"$line"
  apt-get update -qq
  (cd "$work" && apt-get source --download-only zlib >/dev/null)
fi
tar -xf "$work"/zlib_*.orig.tar.* -C "$work"
rm -rf "$dir/zlib"
mv "$work"/zlib-*/ "$dir/zlib"
echo "zlib's source is in $dir/zlib"
