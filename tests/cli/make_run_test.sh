#!/usr/bin/env bash
# `make run` on a fresh checkout builds the game program alone: no test or benchmark is compiled
# before the first window (they belong to `make test` and `make bench`). Checked with dry runs on
# a new build folder, so nothing is compiled here.
set -euo pipefail
src="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
build="$dir/build"

plan=$(make -C "$src" -n run BUILD="$build" JOBS=2)
builds=$(grep -E '^cmake --build ' <<<"$plan" || true)
[ "$builds" = "cmake --build $build -j 2 --target eggfarm" ] ||
    fail "make run builds more than the game: $builds"
grep -qxF "./$build/app/eggfarm " <<<"$plan" || grep -qF "$build/app/eggfarm" <<<"$plan" ||
    fail "make run does not start the game: $plan"

cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# A dry run stops at the first link (no library was really made): -k goes on past it.
game=$(cmake --build "$build" --target eggfarm -- -n -k 2>&1 || true)
grep -qF "app/main.cpp" <<<"$game" || fail "the game's own build compiles no main.cpp"
if grep -E "/(tests|bench)/[^ ]*\.cpp" <<<"$game" | head -3 | grep -q .; then
    fail "building the game compiles tests or benchmarks: $(grep -E "/(tests|bench)/[^ ]*\.cpp" <<<"$game" | head -3)"
fi
# The same look at the whole build sees the test programs, so the check above can see them.
all=$(cmake --build "$build" -- -n -k 2>&1 || true)
grep -qE "/tests/[^ ]*\.cpp" <<<"$all" || fail "the dry run of the whole build shows no test source"
echo "make run test passed"
