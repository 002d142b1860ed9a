#!/usr/bin/env bash
# The CMake package as a C project takes it: the build installed into a new
# prefix, and a project of C alone (project(x C), no C++ compiler asked for)
# built against Humidity::humidity and Humidity::humidity_static, each
# program run. The static library needs the C++ library, the threads and
# libm, which the package must name, as pkg-config --static does. Built with
# Ninja, which the project's own build needs: a fresh machine has no make.
# Usage: cmake_package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
within_label="CMake package test"
. "$(dirname "${BASH_SOURCE[0]}")/../within.sh"

for component in library development; do
    within 60 "cmake --install of the $component gave no answer" \
        cmake --install "$build" --prefix "$work/prefix" --component $component >/dev/null
done
mkdir "$work/project"
cat >"$work/project/u.c" <<'C'
#include <humidity/humidity.h>
#include <stdio.h>
int main(void)
{
    double u;
    char text[HUMIDITY_LONGEST_WINDOW_TEXT + 1];
    if (humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, "22", "16", NULL, NULL, '.', HUMIDITY_WATER, &u) != HUMIDITY_RESULT)
        return 1;
    humidity_window_text(u, '.', text, sizeof text);
    puts(text);
    return 0;
}
C
cat >"$work/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(uses_humidity C)
find_package(Humidity 1 REQUIRED)
add_executable(shared u.c)
target_link_libraries(shared PRIVATE Humidity::humidity)
add_executable(static u.c)
target_link_libraries(static PRIVATE Humidity::humidity_static)
CMAKE
within 120 "the C project's configuration gave no answer" \
    cmake -G Ninja -S "$work/project" -B "$work/project/build" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
within 120 "the C project's build gave no answer" cmake --build "$work/project/build" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; echo "the C project did not build"; exit 1; }
expected=53.7278390443056
static=$(within 30 "the static program gave no answer" "$work/project/build/static")
shared=$(LD_LIBRARY_PATH="$(dirname "$(find "$work/prefix" -name libhumidity.so.1)")" \
             within 30 "the shared program gave no answer" "$work/project/build/shared")
[ "$static" = "$expected" ] || { echo "the static program printed $static"; exit 1; }
[ "$shared" = "$expected" ] || { echo "the shared program printed $shared"; exit 1; }
if nm -D "$work/project/build/static" | grep -q ' humidity_'; then
    echo "the static program takes humidity_ functions from a shared library"
    exit 1
fi
echo "a C project built against Humidity::humidity and Humidity::humidity_static; both gave U = $expected"
