#!/bin/sh
# Reruns a table generator into a scratch folder and compares what it writes
# with the tables checked in, so that neither can change without the other.
# Usage: regenerated_tables.sh GENERATOR SCRATCH GENERATED=CHECKED_IN...
set -eu
generator=$1 scratch=$2
shift 2
rm -rf "$scratch"
mkdir -p "$scratch"
"$generator" "$scratch" >/dev/null
status=0
for pair in "$@"; do
    generated=$scratch/${pair%%=*} checked_in=${pair#*=}
    if ! cmp -s "$generated" "$checked_in"; then
        echo "$checked_in is not what $generator writes now:"
        diff "$checked_in" "$generated" | head -20
        status=1
    fi
done
exit $status
