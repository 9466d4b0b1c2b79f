#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# As a non-root user without sudo it prints the command to run instead.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libncurses-dev
  libsdl2-dev libsndfile1-dev
  libgtest-dev libgmock-dev
  clang libclang-rt-dev
  clang-format
  tmux
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please run as root:"
  echo "  apt-get install ${missing[*]}"
  exit 1
fi
