#!/usr/bin/env bash
# The installer's silent install under Wine: both programs under Program
# Files, the Start-menu entry, a working command-line tool; then the silent
# uninstall takes them all away. Usage: installer_test.sh SETUP_EXE
# (WINEPREFIX names the prefix.)
set -euo pipefail
export WINEDEBUG=-all
setup=$1
: "${WINEPREFIX:?}"
installed="$WINEPREFIX/drive_c/Program Files/Humidity"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Humidity.lnk"
fail() { echo "installer: $*"; exit 1; }
# Nothing the installer, the uninstaller or the tool started under Wine stays
# behind; after success the server has ended on its own.
trap 'wineserver -k 2>/dev/null || true' EXIT
within_label="installer"
. "$(dirname "${BASH_SOURCE[0]}")/../within.sh"

within 300 "the silent install did not finish" wine "$setup" /S
within 120 "the Wine server did not end after the install" wineserver -w
for file in humidity.exe humidity-cli.exe uninstall.exe; do
    [ -f "$installed/$file" ] || fail "no $file after the install"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
within 120 "the installed humidity-cli gave no answer" wine "C:\\Program Files\\Humidity\\humidity-cli.exe" 22 16 |
    tr -d '\r' | grep -qx '相对湿度：53.7278390443056' ||
    fail "the installed humidity-cli does not give the calculator's result"

within 300 "the silent uninstall did not finish" wine "C:\\Program Files\\Humidity\\uninstall.exe" /S
within 120 "the Wine server did not end after the uninstall" wineserver -w
for _ in $(seq 50); do [ -e "$installed" ] || break; sleep 0.2; done
[ ! -e "$installed" ] || fail "the uninstall left $installed"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu entry"
echo "installer: silent install, Start-menu entry, working tool, clean uninstall"
