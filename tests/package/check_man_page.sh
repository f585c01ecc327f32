#!/bin/sh
# Fails on any warning groff gives for a man page with every warning on; groff itself only
# prints them.
set -eu
warnings=$(groff -k -man -ww -z -Tutf8 "$1" 2>&1)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
