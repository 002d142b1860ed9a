#!/usr/bin/env bash
# The Debian package as a person installs it, in a fresh Debian 12 root
# (debootstrap --variant=minbase, kept in build/deb-install-test as a tarball
# with apt's lists and downloads, so that only the first run fetches them):
#   - `apt-get install --no-install-recommends ./humidity_….deb` pulls what
#     its Depends names and nothing else, a Chinese font among them;
#   - fontconfig then has a Simplified Chinese font with every character of
#     the window's captions and messages;
#   - humidity-cli gives the calculator's five results;
#   - the desktop entry's Exec is found on the PATH and, run as a menu runs
#     it, opens the window, which maps with its title on the host's Xvfb
#     (its socket is mounted into the root), and draws each Chinese caption
#     otherwise than the same window with every Chinese font hidden from
#     fontconfig, which draws boxes: the pictures of both are left in
#     build/deb-install-test (window-ARCH.png, window-ARCH-no-chinese-font.png);
#   - `man humidity-cli` and `man humidity` show their pages;
#   - `apt-get remove --purge humidity` leaves no file of the package behind,
#     and every other file as it found it before the package was installed
#     (with the dependencies, which apt keeps).
# A package for another architecture (arm64) is installed the same way into
# the root, with that architecture added to its dpkg as multiarch adds it,
# and its programs run under qemu-user from the host, with the root as the
# place their loader and libraries are found.
# Runs as root (through sudo when started otherwise), for chroot and the
# mounts, which are always undone on exit. Usage: install_test.sh DEB
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
deb=$(realpath "$1")
arch=$(dpkg-deb -f "$deb" Architecture)
source "$(dirname "$0")/fresh_root.sh"
xvfb= window=
# One that does not end on TERM is killed: the root's mounts cannot go while
# it runs.
before_cleanup() {
    for pid in $window $xvfb; do
        kill "$pid" 2>/dev/null || true
        timeout 10 tail --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
install -m 644 "$deb" "$root/srv/"
package=/srv/$(basename "$deb")
# The package's programs as the root's system runs them, each called in a
# subshell only (a command substitution, the background), which becomes the
# program, so that its pid is the program's; $deadline, where set, bounds it,
# and $fontconfig_file, where set, is the fontconfig configuration (a path in
# the root) that it reads instead of the root's own.
if [ "$arch" = "$(dpkg --print-architecture)" ]; then
    run() {
        exec ${deadline:+timeout --foreground --kill-after=10 $deadline} chroot "$root" "${root_environment[@]}" \
            ${DISPLAY:+DISPLAY=$DISPLAY} ${fontconfig_file:+FONTCONFIG_FILE=$fontconfig_file} "$@"
    }
else
    case $arch in
        arm64) emulator=qemu-aarch64 ;;
        *) fail "no emulator for $arch" ;;
    esac
    command -v $emulator >/dev/null || fail "$emulator is not installed (scripts/install-dependencies arm64)"
    in_root dpkg --add-architecture "$arch"
    # The emulator is the program. It finds the files the program opens by
    # absolute path, the fontconfig configuration among them, in the root
    # wherever the root has them.
    run() {
        local program=$1
        shift
        exec ${deadline:+timeout --foreground --kill-after=10 $deadline} \
            env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="${DISPLAY:-}" ${fontconfig_file:+FONTCONFIG_FILE=$fontconfig_file} \
            $emulator -L "$root" "$root$(in_root sh -c "command -v $program")" "$@"
    }
fi

# Deadlines for apt: a minute or two of downloads from a slow mirror, the
# first time.
in_root_within 600 "apt-get update gave no answer" apt-get update -qq
# A person reads manual pages with man-db, which the package does not need.
in_root_within 1200 "apt-get install man-db did not finish" apt-get install -y -qq --no-install-recommends man-db \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install man-db failed"; }
packages_before=$(packages)
# What apt brings for the Depends line on its own, without the package: of
# alternatives, none of which the root has, the first.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed "s/|.*//; s/(.*)//; s/ //g; s/\$/:$arch/")
# apt writes "Inst NAME (VERSION RELEASES [ARCH])" for each package it would
# unpack new, NAME qualified only for another architecture, and at times a
# list in brackets after it.
expected=$( (in_root apt-get install -s --no-install-recommends $depends |
                 awk '$1 == "Inst" && $3 !~ /^\[/ && match($0, /\[[a-z0-9]+\]\)/) {
                          arch = substr($0, RSTART + 1, RLENGTH - 3); sub(/:.*/, "", $2); print $2 ":" arch }'
             echo "humidity:$arch") | sort)
install_package() {
    in_root_within 1200 "apt-get install $package did not finish" apt-get install -y -qq --no-install-recommends \
        "$package" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install $package failed"; }
}
purge_package() {
    local path files
    files=$(in_root dpkg-query -L humidity | while read -r path; do [ -d "$root$path" ] || echo "$path"; done)
    in_root_within 600 "apt-get remove --purge humidity did not finish" apt-get remove --purge -y -qq humidity >/dev/null
    for path in $files; do
        [ ! -e "$root$path" ] || fail "the purge left $path"
    done
}
install_start=$SECONDS
install_package
install_time=$((SECONDS - install_start))
pulled=$(comm -13 <(echo "$packages_before") <(packages))
[ "$pulled" = "$expected" ] || fail "installing pulled $(echo $pulled), not what Depends names: $(echo $expected)"
# apt keeps the dependencies after a purge: the files with them and without
# the package are what installing, using and purging it must come back to.
purge_package
files_before=$(list_files)
install_package

status=0
results=$(deadline=60 run humidity-cli 22 16 | sed -n '1,5s/^.*：//p') || status=$?
case $status in
    0) ;;
    124 | 137) fail "humidity-cli 22 16 gave no answer within 60 s" ;;
    *) fail "humidity-cli 22 16 ended with status $status" ;;
esac
[ "$results" = $'2.64278776607734\n1.81711275724063\n6\n1.41991275724063\n53.7278390443056' ] ||
    fail "humidity-cli 22 16 gave $(echo $results)"

# Every Chinese character the window writes, in its captions and its
# messages, as fontconfig reads a charset: a font that has them all and that
# fontconfig counts as Simplified Chinese came with the package.
han=$(grep -ohP '[\x{2e80}-\x{9fff}\x{ff00}-\x{ffef}]' ui/form/form_layout.h calculator/texts.h | sort -u |
          while read -r character; do printf '%x ' "'$character"; done)
[ -n "$han" ] || fail "no Chinese character found in ui/form/form_layout.h and calculator/texts.h"
in_root sh -c 'command -v fc-list' >/dev/null || fail "the root has no fc-list (fontconfig) to ask for a Chinese font"
# Each family by its first name, which fontconfig gives in Latin letters.
fonts=$(in_root fc-list ":lang=zh-cn:charset=$han" family | sed 's/,.*//' | sort -u | paste -sd ';')
[ -n "$fonts" ] ||
    fail "no Simplified Chinese font with every character of the window came with the package; the root's fonts:" \
         "$(in_root fc-list : family | sed 's/,.*//' | sort -u | paste -sd ';')"

entry=$root/usr/share/applications/humidity.desktop
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[a-zA-Z]//g')
found=$(in_root sh -c "command -v ${command%% *}") || fail "Exec=$command is not on the PATH"
icon=$(sed -n 's/^Icon=//p' "$entry")
ls "$root"/usr/share/icons/hicolor/*/apps/"$icon".png >/dev/null || fail "no icon $icon in the hicolor theme"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
timeout 20 bash -c "until [ -s '$work/display' ]; do sleep 0.1; done" || fail "Xvfb did not start"
display=:$(cat "$work/display")
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
# Each Chinese caption's label or button as "NAME GEOMETRY CAPTION", its
# place in the window as ImageMagick crops a picture, at the 96 dots per
# inch that Xvfb gives the window; and the window's size there.
captions=$(grep -P 'ControlKind::(Label|Button), \{[0-9, ]+\}, "[^"]*[\x{2e80}-\x{9fff}]' ui/form/form_layout.h |
               sed -E 's/.*\{"(\w+)", ControlKind::\w+, \{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\}, "([^"]*)".*/\1 \4x\5+\2+\3 \6/')
[ -n "$captions" ] || fail "no Chinese caption found in ui/form/form_layout.h"
form_size=$(sed -nE 's/.*kFormOuter(Width|Height) = ([0-9]+);.*/\2/p' ui/form/form_layout.h | paste -sd x)
# Drawn, once every caption's place has more than its one colour: behind a
# window that Qt has not painted yet is the plain black of Xvfb's root.
drawn() { # picture
    local name geometry caption colours
    while read -r name geometry caption; do
        colours=$(identify -format %k "$1[$geometry]" 2>/dev/null) && [ "$colours" -gt 1 ] || return 1
    done <<<"$captions"
}
# The window as a menu opens it: it maps with its title and its size, and
# once it is drawn its picture is taken into PICTURE; then it is closed,
# before the next one maps where it was.
show_window() { # picture
    local id size drawn_by
    DISPLAY=$display run $command >"$work/window.log" 2>&1 &
    window=$!
    id=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '湿度计算' | head -n 1) ||
        { cat "$work/window.log"; fail "the window did not map within 30 s"; }
    title=$(DISPLAY=$display xdotool getwindowname "$id")
    [ "$title" = 湿度计算 ] || fail "the window's title is '$title'"
    size=$(DISPLAY=$display xdotool getwindowgeometry --shell "$id" |
               awk -F= '$1 == "WIDTH" { width = $2 } $1 == "HEIGHT" { height = $2 } END { print width "x" height }')
    [ "$size" = "$form_size" ] ||
        fail "the window is $size, not the $form_size of ui/form/form_layout.h that its captions' places are taken from"
    drawn_by=$((SECONDS + 30))
    until DISPLAY=$display timeout 10 import -window "$id" "$1" 2>/dev/null && drawn "$1"; do
        [ $SECONDS -lt $drawn_by ] || fail "the window's captions were not drawn within 30 s of its mapping"
        sleep 0.2
    done
    kill -0 $window 2>/dev/null || fail "the program ended after its window mapped"
    kill $window
    timeout 20 tail --pid=$window -f /dev/null || fail "the program did not end within 20 s of being asked to"
    wait $window || true
    window=
}
# Only this run's pictures are left to be looked at.
shown=$cache/window-$arch.png
boxes=$cache/window-$arch-no-chinese-font.png
rm -f "$shown" "$boxes"
show_window "$shown"
# What the window draws without a Chinese font: the same root, with every
# font that fontconfig counts as Simplified Chinese rejected. Each caption
# is then boxes; without such a font in the root both pictures are the same.
# The emulator does not find FONTCONFIG_FILE in the root (fontconfig asks
# whether it exists in a way qemu-user does not turn into the root's path):
# an emulated program is given the host's path to the root's files instead.
hiding() { # the fonts.conf to include, then the root's path of the file written
    cat >"$root$2" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>$1</include>
  <selectfont><rejectfont><pattern><patelt name="lang"><string>zh-cn</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
EOF
}
hiding /etc/fonts/fonts.conf /tmp/no-chinese-font.conf
hidden=$(in_root env FONTCONFIG_FILE=/tmp/no-chinese-font.conf fc-list :lang=zh-cn family)
[ -z "$hidden" ] || fail "/tmp/no-chinese-font.conf does not hide the Chinese fonts: fontconfig still lists $(echo $hidden)"
if [ -n "${emulator:-}" ]; then
    hiding "$root/etc/fonts/fonts.conf" /tmp/no-chinese-font-emulated.conf
    fontconfig_file=$root/tmp/no-chinese-font-emulated.conf
else
    fontconfig_file=/tmp/no-chinese-font.conf
fi
show_window "$boxes"
fontconfig_file=
alike=
while read -r name geometry caption; do
    status=0
    compare -metric AE "${shown}[$geometry]" "${boxes}[$geometry]" null: 2>/dev/null || status=$?
    case $status in
        0) alike+=" $name ($caption)" ;;
        1) ;;
        *) fail "ImageMagick could not compare the pictures of $name" ;;
    esac
done <<<"$captions"
[ -z "$alike" ] ||
    fail "the window draws$alike as it does without a Chinese font, in boxes: see ${shown#"$PWD"/} and ${boxes#"$PWD"/}"

for page in humidity-cli humidity; do
    in_root_within 60 "man $page gave no page" env MANWIDTH=80 man -P cat "$page" 2>"$work/man.log" | grep -q "^ *$page - " ||
        { cat "$work/man.log"; fail "man $page does not show its page"; }
done

purge_package
changed=$(diff <(echo "$files_before") <(list_files)) || fail "the purge did not leave the files as they were: $changed"

echo "install test: $(basename "$deb") installed into a fresh Debian 12 root with $(echo "$pulled" | wc -l) packages" \
     "in ${install_time} s; humidity-cli gave the five results; Exec=$command ($found) mapped '$title'" \
     "and drew its $(echo "$captions" | wc -l) Chinese captions in a font of $fonts, not in boxes (${shown#"$PWD"/});" \
     "both manual pages shown; the purge left the files as they were ($((SECONDS - start)) s in all," \
     "the root ready after $((root_ready - start)) s)"
