#!/usr/bin/env bash
# The shared library's defined dynamic symbols against the functions its
# header declares: the same list, nothing more, each under HUMIDITY_1.
# The Debian package's symbols file lists the same.
# Usage: exported_symbols.sh LIBRARY HEADER SYMBOLS
set -eu
library=$1 header=$2 symbols=$3
exported=$(nm -D --defined-only "$library" | awk '$2 == "T" || $2 == "D" || $2 == "B" || $2 == "W" { print $3 }' | sort)
declared=$(grep -o 'humidity_[a-z_]*(' "$header" | tr -d '(' | sort -u | sed 's/$/@@HUMIDITY_1/')
if [ "$exported" != "$declared" ]; then
    echo "exported and declared differ:"
    diff <(echo "$declared") <(echo "$exported") || true
    exit 1
fi
listed=$(awk '/^ humidity_/ { sub(/^ /, ""); sub(/@HUMIDITY_1 .*/, "@@HUMIDITY_1"); print }' "$symbols" | sort)
if [ "$listed" != "$declared" ]; then
    echo "the package's symbols file and the header differ:"
    diff <(echo "$declared") <(echo "$listed") || true
    exit 1
fi
echo "$(echo "$exported" | wc -l) functions exported, each declared in the header and listed in the package's symbols"
