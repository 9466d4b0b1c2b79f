#!/usr/bin/env bash
# Installs the Debian packages that are missing (Debian and its derivatives).
#   install-deps.sh            what building and playing need
#   install-deps.sh --package  that, and what making the Debian package needs
#   install-deps.sh --test     all that, and what the tests need as well
#                              (the web build's tests included)
#   install-deps.sh --web      what building and playing need, and the
#                              WebAssembly compiler with node to run its players
# Without root it uses sudo when it may; otherwise it stops with the exact
# line to run.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libncurses-dev
  libsdl2-dev libsndfile1-dev libpng-dev
  libxxhash-dev
  libminizip-dev
  scdoc
)
case "${1:-}" in
  "") ;;
  --web | --test)
    # The WebAssembly compiler, and node to run its players.
    packages+=(emscripten nodejs)
    ;;&
  --package | --test)
    # cpack's Debian generator: dpkg-shlibdeps and file find the libraries
    # the programs need (the tests build and unpack the package too).
    packages+=(dpkg-dev file)
    ;;&
  --test)
    packages+=(
      libgtest-dev libgmock-dev
      clang libclang-rt-dev
      clang-format
      tmux
      xvfb xdotool imagemagick openbox wmctrl
      lintian desktop-file-utils appstream xdg-utils shared-mime-info libfile-mimeinfo-perl
      # the browser the web build's tests drive
      chromium
    )
    # npm fetches the test scripts' packages; some node packages carry it.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  --package | --web) ;;
  *)
    echo "usage: install-deps.sh [--package|--test|--web]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
  # sudo may ask for the password when a terminal is there to answer it.
  echo "Installing missing packages with sudo: ${missing[*]}"
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "These packages are missing. Please run, as root:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
fi
