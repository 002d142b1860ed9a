#!/usr/bin/env bash
# The Debian package's checks that need no installing: lintian, where any tag
# down to the informational ones fails, and the desktop entry and the
# AppStream metadata as the package holds them, by desktop-file-validate and
# appstreamcli. Usage: check_package.sh DEB
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lintian takes a minute or so; the deadline leaves room for a slow machine.
# In the foreground, so that ^C still reaches it; its helpers end with it.
status=0
timeout --foreground --kill-after=10 900 lintian --display-info --fail-on error,warning,info "$deb" || status=$?
case $status in
    0) ;;
    124 | 137) echo "package checks: lintian gave no verdict on $(basename "$deb") within 900 s"; exit 1 ;;
    *) exit "$status" ;;
esac
dpkg-deb -x "$deb" "$work"
desktop-file-validate "$work"/usr/share/applications/humidity.desktop
# The tree as a whole, so the desktop entry the metadata launches and its
# icon are checked to be there too.
appstreamcli validate-tree --no-net "$work"
echo "package checks: lintian, desktop-file-validate and appstreamcli passed for $(basename "$deb")"
