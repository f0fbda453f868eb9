#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ source differs from what clang-format makes of it
# with the committed .clang-format. ./scripts/check-format.sh --fix rewrites them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
formatter=${BLORVA_CLANG_FORMAT:-clang-format}
command -v "$formatter" >/dev/null || { echo "check-format: no $formatter (scripts/setup.sh installs it)" >&2; exit 2; }

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
[ ${#sources[@]} -gt 0 ] || { echo "check-format: no tracked C++ files under $root" >&2; exit 2; }
if [ "${1:-}" = --fix ]; then
    "$formatter" -i "${sources[@]}"
    exit 0
fi

# One run for all files: each one that needs changes is named in its complaints. Without --Werror
# the run fails only when clang-format itself cannot work (a bad .clang-format, an unreadable file).
report=$("$formatter" --dry-run "${sources[@]}" 2>&1) || { echo "$report" >&2; exit 2; }
mapfile -t unformatted < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: not as $("$formatter" --version | sed 's/^.*version /clang-format /') formats them (run scripts/check-format.sh --fix):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: ${#sources[@]} C++ files formatted"
