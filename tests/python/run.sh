#!/usr/bin/env bash
# Installs the wheel into a fresh virtual environment, offline, with the
# system's numpy and pandas, and runs the module's tests and the Dask
# example's there.
# Usage: tests/python/run.sh WHEEL HUMIDITY_CLI
set -euo pipefail
wheel=$(realpath "$1")
cli=$2
shift 2
export HUMIDITY_CLI=$(realpath "$cli")
tests=$(cd "$(dirname "$0")" && pwd)
venv=$(mktemp -d)
trap 'rm -rf "$venv"' EXIT
/usr/bin/python3 -m venv --system-site-packages "$venv"
"$venv/bin/pip" install --quiet --no-index --no-deps "$wheel"
# From elsewhere than the source tree, so the installed package is the one imported.
cd "$venv"
"$venv/bin/python" -m pytest -q -p no:cacheprovider "$tests" "$@"
