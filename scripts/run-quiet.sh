#!/usr/bin/env bash
# Runs a command with its output kept in a log; the log is shown only when it fails.
set -uo pipefail
log=$(mktemp)
if ! "$@" >"$log" 2>&1; then
  cat "$log"
  rm -f "$log"
  echo "FAILED: $*" >&2
  exit 1
fi
rm -f "$log"
