#!/bin/sh
# Formats each man page given with groff and fails on any warning, for the
# terminal (utf8) device and for the default one. Exits 77, which the test
# runner counts as skipped, when groff is not installed.
if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed: not checked"
  exit 77
fi
status=0
for page in "$@"; do
  for device in "" -Tutf8; do
    if ! messages=$(groff -man -ww -z $device "$page" 2>&1) || [ -n "$messages" ]; then
      printf '%s%s:\n%s\n' "$page" "${device:+ ($device)}" "$messages"
      status=1
    fi
  done
done
exit $status
