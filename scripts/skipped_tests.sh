#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/skipped_tests.sh LOG: each test that ctest's log (a build's
# Testing/Temporary/LastTest.log) shows skipped, one line each with the
# reason the test gave: "Name: reason".
set -euo pipefail
log="$1"
[ -f "$log" ] || exit 0
# A test's block starts "N/M Test: Name"; a skip inside it is the line
# "file:line: Skipped", the reason's lines, then "[  SKIPPED ] Name".
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); reading = 0; next }
  /: Skipped$/ { reading = 1; reason = ""; next }
  reading && /^\[  SKIPPED \] / {
    print name ": " (reason == "" ? "(no reason given)" : reason)
    reading = 0
    next
  }
  reading && NF { reason = reason == "" ? $0 : reason " " $0 }
' "$log"
