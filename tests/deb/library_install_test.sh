#!/usr/bin/env bash
# The library's Debian packages as a programmer installs them, in a fresh
# Debian 12 root (tests/deb/fresh_root.sh):
#   - `apt-get install` of libhumidity-dev and python3-humidity pulls
#     libhumidity1 and what their Depends name;
#   - a C program built with `pkg-config --cflags --libs humidity` and a
#     CMake project of C alone with find_package(Humidity), linking the
#     shared and the static library, run and print the calculator's U for
#     22/16;
#   - python3 imports humidity and gives the same U from numpy arrays;
#   - purging the three leaves no file of theirs behind.
# Runs as root (through sudo when started otherwise).
# Usage: library_install_test.sh LIBRARY_DEB DEV_DEB PYTHON_DEB
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
debs=()
for deb in "$@"; do debs+=("$(realpath "$deb")"); done
source "$(dirname "$0")/fresh_root.sh"
expected=53.7278390443056

names=()
for deb in "${debs[@]}"; do
    install -m 644 "$deb" "$root/srv/"
    names+=("$(dpkg-deb -f "$deb" Package)")
done
# Deadlines for apt: some minutes of downloads from a slow mirror, the first
# time, most of them the compilers'.
in_root_within 600 "apt-get update gave no answer" apt-get update -qq
# What a programmer has: a compiler, pkg-config and CMake.
in_root_within 1800 "apt-get install of the build tools did not finish" \
    apt-get install -y -qq --no-install-recommends gcc libc6-dev g++ pkg-config cmake make >"$work/tools.log" 2>&1 ||
    { cat "$work/tools.log"; fail "installing the build tools failed"; }
files_before=$(list_files)
install_start=$SECONDS
in_root_within 1200 "apt-get install of the library's packages did not finish" \
    sh -c "apt-get install -y -qq --no-install-recommends /srv/*.deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get install of the library's packages failed"; }
install_time=$((SECONDS - install_start))

mkdir -p "$root/srv/c" "$root/srv/cmake"
cat >"$root/srv/c/u.c" <<'C'
#include <humidity/humidity.h>
#include <stdio.h>
int main(void)
{
    double u;
    char text[40];
    if (humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, "22", "16", NULL, NULL, '.', HUMIDITY_WATER, &u) != HUMIDITY_RESULT)
        return 1;
    humidity_window_text(u, '.', text, sizeof text);
    puts(text);
    return 0;
}
C
c=$(in_root_within 300 "the pkg-config build and its program gave no answer" \
        sh -c 'cd /srv/c && cc u.c -o u $(pkg-config --cflags --libs humidity) && ./u') || fail "the pkg-config build failed"
[ "$c" = "$expected" ] || fail "the C program printed $c"

cp "$root/srv/c/u.c" "$root/srv/cmake/u.c"
cat >"$root/srv/cmake/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(uses_humidity C)
find_package(Humidity 1 REQUIRED)
add_executable(u u.c)
target_link_libraries(u PRIVATE Humidity::humidity)
add_executable(u_static u.c)
target_link_libraries(u_static PRIVATE Humidity::humidity_static)
CMAKE
cmake_u=$(in_root_within 300 "the CMake project and its programs gave no answer" \
              sh -c 'cd /srv/cmake && cmake -S . -B build >/dev/null && cmake --build build >/dev/null && build/u &&
                     build/u_static') ||
    fail "the CMake project failed"
[ "$cmake_u" = "$expected"$'\n'"$expected" ] || fail "the CMake project's programs printed $cmake_u"

python=$(in_root_within 60 "python3 with the module gave no answer" \
             python3 -c 'import numpy, humidity; print(humidity.window_text(humidity.relative_humidity(numpy.array([22.0]), 16.0))[0])') ||
    fail "python3 could not use the module"
[ "$python" = "$expected" ] || fail "the Python module gave $python"

in_root_within 600 "apt-get remove --purge of the library's packages did not finish" \
    apt-get remove --purge -y -qq "${names[@]}" >/dev/null
in_root_within 600 "apt-get autoremove --purge did not finish" apt-get autoremove --purge -y -qq >/dev/null
rm -rf "$root/srv/c" "$root/srv/cmake"
changed=$(diff <(echo "$files_before") <(list_files)) || fail "the purge did not leave the files as they were: $changed"
echo "library install test: ${names[*]} installed into a fresh Debian 12 root in ${install_time} s; a pkg-config" \
     "build, a CMake find_package(Humidity) project and python3 each gave U = $expected; the purge left the files" \
     "as they were ($((SECONDS - start)) s in all)"
