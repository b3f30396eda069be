#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/fuzz.sh BUILD_DIR: runs the timetable reader fuzzer of BUILD_DIR
# (configured with -DORARIO_FUZZ=ON) for about a minute, starting from a
# scratch copy of fuzz/corpus/ so that the repository stays as it is.
# Exits non-zero when an input crashes the reader; the input is kept in
# BUILD_DIR/fuzz-crashes/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
fuzzer="$build/fuzz/timetable_reader_fuzz"
[ -x "$fuzzer" ] || { echo "no fuzzer at $fuzzer: build the target timetable_reader_fuzz first" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$build/fuzz-crashes"
cp "$root"/fuzz/corpus/* "$scratch/corpus/"

seconds="${ORARIO_FUZZ_SECONDS:-60}"
echo "fuzzing the timetable reader for $seconds s"
if ! (cd "$scratch" && "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
  -dict="$root/fuzz/timetable.dict" -artifact_prefix="$build/fuzz-crashes/" -print_final_stats=1 \
  "$scratch/corpus" >"$scratch/log" 2>&1); then
  tail -n 60 "$scratch/log" >&2
  echo "the fuzzer found a crash: see $build/fuzz-crashes/" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|#[0-9]+ +DONE)' "$scratch/log" || tail -n 3 "$scratch/log"
