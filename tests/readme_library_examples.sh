#!/usr/bin/env bash
# Runs the README's C, Python and JavaScript examples as printed: the C
# program built with pkg-config against libhumidity installed from the
# release build, the Python in a fresh environment with the wheel, the
# JavaScript in a new project with the package installed from its tarball.
# Each must end with status 0 and print the calculator's U for 22.1 and 16.3.
# Usage: tests/readme_library_examples.sh RELEASE_BUILD WHEEL PACKAGE.tgz
set -euo pipefail
build=$(realpath "$1") wheel=$(realpath "$2") package=$(realpath "$3")
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
within_label="README library examples"
. "$(dirname "${BASH_SOURCE[0]}")/within.sh"
# The README's block that follows the line ```LANGUAGE.
example() { awk -v fence="\`\`\`$1" '$0 == fence { inside = 1; next } /^```/ { inside = 0 } inside' "$root/README.md"; }
expected=$(printf '22.1\t16.3\t0.662\t100\n' |
               within 30 "humidity-cli batch gave no answer" "$build/cli/humidity-cli" batch --separator . | cut -f5)

cmake --install "$build" --prefix "$work/prefix" --component library >/dev/null
cmake --install "$build" --prefix "$work/prefix" --component development >/dev/null
example c >"$work/example.c"
export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig:$work/prefix/lib/$(gcc -print-multiarch)/pkgconfig"
cc "$work/example.c" -o "$work/example" $(pkg-config --cflags --libs humidity)
c=$(LD_LIBRARY_PATH="$(dirname "$(find "$work/prefix" -name libhumidity.so.1)")" \
        within 30 "the C example gave no answer" "$work/example")
[[ $c == *"U = $expected %"* ]] || { echo "the C example printed: $c"; exit 1; }

within 120 "python3 -m venv made no environment" /usr/bin/python3 -m venv --system-site-packages "$work/venv"
within 300 "pip did not install $(basename "$wheel")" "$work/venv/bin/pip" install --quiet --no-index --no-deps "$wheel"
example python >"$work/example.py"
python=$(cd "$work" && within 60 "the Python example gave no answer" "$work/venv/bin/python" example.py)
[[ $python == *"$expected"* ]] || { echo "the Python example printed: $python"; exit 1; }

mkdir "$work/project"
echo '{"name": "example", "private": true, "type": "module"}' >"$work/project/package.json"
(cd "$work/project" &&
    within 300 "npm did not install $(basename "$package")" npm install --offline --no-audit --no-fund --silent "$package")
example js >"$work/project/example.mjs"
js=$(cd "$work/project" && within 60 "the JavaScript example gave no answer" node example.mjs)
[[ $js == *"$expected"* ]] || { echo "the JavaScript example printed: $js"; exit 1; }
echo "README examples ran as printed: C ($(echo "$c" | head -1)), Python and JavaScript gave U = $expected"
