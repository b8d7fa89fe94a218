#!/usr/bin/env bash
# The program links no test machinery: no symbol that the Win32 layer's test library defines is in it,
# while the layer's hook pointer is. A test program that links the library shows the check can see it.
# Usage: ohjelman_linkitys_test.sh PROGRAM TEST_LIBRARY TEST_PROGRAM
set -euo pipefail
program=$1 library=$2 test_program=$3

defined() {
    nm --defined-only "$1" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ {print $3}' | sort -u
}

library_symbols=$(defined "$library")
if [ "$(wc -l <<<"$library_symbols")" -lt 10 ]; then
    echo "too few symbols in $library:" $library_symbols
    exit 1
fi

fail=0
in_program=$(comm -12 <(echo "$library_symbols") <(defined "$program"))
if [ -n "$in_program" ]; then
    echo "$program links the test library's" $in_program
    fail=1
fi
if ! defined "$program" | grep -qx w32_test_hooks; then
    echo "$program has no w32_test_hooks: the check looks at the wrong file"
    fail=1
fi
missing=$(comm -23 <(echo "$library_symbols") <(defined "$test_program"))
if [ -n "$missing" ]; then
    echo "$test_program lacks the test library's" $missing
    fail=1
fi
exit $fail
