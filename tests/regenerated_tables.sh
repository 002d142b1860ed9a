#!/bin/sh
# Reruns a table generator into a scratch folder and compares what it writes
# with the tables checked in, so that neither can change without the other.
# Usage: regenerated_tables.sh GENERATOR SCRATCH GENERATED=CHECKED_IN...
set -eu
generator=$1 scratch=$2
shift 2
rm -rf "$scratch"
mkdir -p "$scratch"
# The dew and frost points' fit takes up to half a minute; the deadline is
# several times that on a slow machine, and ends it before ctest's 300 s would.
# In the foreground, so that ^C still reaches it: it is one process.
status=0
timeout --foreground --kill-after=10 270 "$generator" "$scratch" >/dev/null || status=$?
case $status in
0) ;;
124 | 137) echo "$generator wrote no tables within 270 s"; exit 1 ;;
*) exit $status ;;
esac
for pair in "$@"; do
    generated=$scratch/${pair%%=*} checked_in=${pair#*=}
    if ! cmp -s "$generated" "$checked_in"; then
        echo "$checked_in is not what $generator writes now:"
        diff "$checked_in" "$generated" | head -20
        status=1
    fi
done
exit $status
