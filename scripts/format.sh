#!/usr/bin/env bash
# clang-format with the root .clang-format over every C++ source of the game, its tests, its
# benchmarks and the screenshot driver.
#
#   scripts/format.sh          rewrite the files in place (make format)
#   scripts/format.sh --check  change nothing; list what is not formatted and exit 1 (make test)
set -euo pipefail
cd "$(dirname "$0")/.."

files=()
while IFS= read -r -d '' file; do
    files+=("$file")
done < <(find app board resources ui widgets tests bench scripts \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

case "${1:-}" in
"") clang-format -i "${files[@]}" ;;
--check) clang-format --dry-run -Werror "${files[@]}" ;;
*)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac
