#!/usr/bin/env bash
# clang-format binds: every tracked C++ file must be formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null || true)
[[ -z "$files" ]] && exit 0
echo "$files" | xargs clang-format --dry-run -Werror
