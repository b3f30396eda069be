#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tests/skipped_tests_test.sh SCRIPT SCRATCH: scripts/skipped_tests.sh on the
# log of a real ctest run, of tests that skip as GoogleTest says it (its
# lines, and the regular expression gtest_discover_tests gives ctest), run
# in parallel, beside one that passes and one that fails.
set -euo pipefail
script="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
# What each test prints, in files: ctest's log also holds the command.
printf '[ RUN      ] Tools.LintianJudges\nx.cpp:9: Skipped\nnot installed: lintian; ./test installs it\n[  SKIPPED ] Tools.LintianJudges (0 ms)\n[  SKIPPED ] 1 test, listed below:\n[  SKIPPED ] Tools.LintianJudges\n' >"$scratch/lintian"
printf '[ RUN      ] Owners.GivenAway\nx.cpp:3: Skipped\nonly root can give a file away\nto another user\n\n[  SKIPPED ] Owners.GivenAway (0 ms)\n' >"$scratch/owners"
printf 'x.cpp:4: Skipped\n\n[  SKIPPED ] Owners.Silent (0 ms)\n' >"$scratch/silent"
printf '[ RUN      ] Plain.Passes\n[       OK ] Plain.Passes (0 ms)\n' >"$scratch/passes"
printf 'x.cpp:5: Failure\n' >"$scratch/fails"
cat >"$scratch/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.22)
project(skips NONE)
enable_testing()
add_test(NAME Tools.LintianJudges COMMAND cat lintian WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME Owners.GivenAway COMMAND cat owners WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME Owners.Silent COMMAND cat silent WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME Plain.Passes COMMAND cat passes WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME Plain.Fails COMMAND sh -c "cat fails; exit 1" WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(Tools.LintianJudges Owners.GivenAway Owners.Silent PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
PROJECT
cmake -S "$scratch" -B "$scratch/build" >/dev/null
(cd "$scratch/build" && ctest -j 4 >/dev/null 2>&1) || true
said="$("$script" "$scratch/build/Testing/Temporary/LastTest.log" | sort)"
expected="Owners.GivenAway: only root can give a file away to another user
Owners.Silent: (no reason given)
Tools.LintianJudges: not installed: lintian; ./test installs it"
if [ "$said" != "$expected" ]; then
  printf 'said:\n%s\nexpected:\n%s\n' "$said" "$expected"
  exit 1
fi
# No log (no tests run there yet): nothing said, no failure.
[ -z "$("$script" "$scratch/no-such-log")" ]
rm -rf "$scratch"
