#!/usr/bin/env bash
# A fuzz target's smoke test: a few seconds of fuzzing from its seeds. New inputs go to a
# working folder in the build tree, never into the seeds.
# usage: smoke.sh TARGET SEEDS WORKDIR   (seconds: $FUZZ_SMOKE_SECONDS, default 3)
set -euo pipefail
target=$1 seeds=$2 work=$3
mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -max_total_time="${FUZZ_SMOKE_SECONDS:-3}" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds"
