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
within_label="python tests"
. "$(dirname "${BASH_SOURCE[0]}")/../within.sh"
within 120 "python3 -m venv made no environment in $venv" /usr/bin/python3 -m venv --system-site-packages "$venv"
within 300 "pip did not install $(basename "$wheel")" "$venv/bin/pip" install --quiet --no-index --no-deps "$wheel"
# From elsewhere than the source tree, so the installed package is the one imported.
cd "$venv"
# Each test bounds its own children; this is for the module itself hanging.
within 1200 "pytest did not finish" "$venv/bin/python" -m pytest -q -p no:cacheprovider "$tests" "$@"
