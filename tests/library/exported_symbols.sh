#!/usr/bin/env bash
# The shared library's defined dynamic symbols against the functions its
# header declares: the same list, nothing more, each under HUMIDITY_1.
# Usage: exported_symbols.sh LIBRARY HEADER
set -eu
library=$1 header=$2
exported=$(nm -D --defined-only "$library" | awk '$2 == "T" || $2 == "D" || $2 == "B" || $2 == "W" { print $3 }' | sort)
declared=$(grep -o 'humidity_[a-z_]*(' "$header" | tr -d '(' | sort -u | sed 's/$/@@HUMIDITY_1/')
if [ "$exported" != "$declared" ]; then
    echo "exported and declared differ:"
    diff <(echo "$declared") <(echo "$exported") || true
    exit 1
fi
echo "$(echo "$exported" | wc -l) functions exported, each declared in the header"
