#!/usr/bin/env bash
# Configures and builds the game the way `make build` does, but in BUILD_DIR and as on a
# machine that has never had the test or benchmark packages: GoogleTest, Google Benchmark and
# Qt's private headers cannot be found. Fails when the game's build asks for any of them.
#
#   build-game-alone.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source_dir=$1 build_dir=$2
here="$(cd "$(dirname "$0")" && pwd)"

# A fresh configure, so no earlier result stands in for a package that is gone; the objects
# stay, so an unchanged game is not compiled again.
rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
cd "$source_dir"
cmake --preset release -B "$build_dir" --no-warn-unused-cli \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_PROJECT_INCLUDE="$here/hide-qt-private-headers.cmake"
cmake --build "$build_dir" --target tile-puzzle
