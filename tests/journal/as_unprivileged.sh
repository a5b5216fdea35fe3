#!/usr/bin/env bash
# Runs some of a test program's cases as an unprivileged user, where root would write read-only
# files anyway and so skip them: exits 77 (skipped) when not root or without setpriv.
#   as_unprivileged.sh <test program> <gtest filter>
set -euo pipefail
[ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null || exit 77
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$1" "$scratch/"
mkdir "$scratch/tmp"
chown 65534:65534 "$scratch/tmp"
chmod 755 "$scratch" "$scratch/$(basename "$1")"
cd "$scratch/tmp"
TMPDIR=$scratch/tmp setpriv --reuid=65534 --regid=65534 --clear-groups \
  "$scratch/$(basename "$1")" --gtest_filter="$2"
