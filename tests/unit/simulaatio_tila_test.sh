#!/usr/bin/env bash
# The simulation keeps the game's state in its one record: every writable datum its library defines,
# global or static, is the record `peli` or a named exception; and it calls no GL, window, sound or Win32
# layer. A copy of the library with a global and a static planted in it shows that the check sees them.
# Usage: simulaatio_tila_test.sh SIMULATION_LIBRARY WIN32_LIBRARY COMPILER
set -euo pipefail
library=$1 win32=$2 compiler=$3

# Writable data beside the record, each with its reason.
declare -A exceptions=(
    [ohjaimet]="the code of each kind of controller, set once at start-up: no game's state"
    [ohjaaja]="who plays each seat is one machine's seating (a person here is a remote player there)"
)

# Data and bss, global and local, weak and unique; what the compiler (its unwinder's references) and the
# sanitizers add for themselves is theirs.
writable() {
    nm --defined-only "$1" | awk 'NF == 3 && $2 ~ /^[BbDdGgSsVvuC]$/ {print $3}' |
        grep -Ev '^(DW\.ref\.|__odr_asan|___asan_gen|__asan_|__ubsan_)' | sort -u || true
}

# Prints the writable data outside the record and the exceptions.
strays() {
    local symbols
    symbols=$(writable "$1")
    if ! grep -qx peli <<<"$symbols"; then
        echo "$1 defines no record peli: the check looks at the wrong file"
        return
    fi
    while read -r name; do
        [ -z "$name" ] || [ "$name" = peli ] || [ -n "${exceptions[$name]+x}" ] || c++filt "$name"
    done <<<"$symbols"
}

fail=0
found=$(strays "$library")
if [ -n "$found" ]; then
    echo "$library has state outside the game record:" $found
    fail=1
fi

# Calls into GL, FLTK, X, SDL, the sound layer or the Win32 layer.
layer=$(nm --defined-only "$win32" | awk 'NF == 3 && $2 ~ /^[TW]$/ {print $3}' | sort -u)
calls=$(nm --undefined-only "$library" | awk '{print $NF}' | sort -u)
outside=$( (comm -12 <(echo "$layer") <(echo "$calls"); grep -E '^(gl|glu|X[A-Z]|SDL_|Mix_|FSOUND_|_ZN?[0-9]*Fl_)' <<<"$calls") |
    sort -u || true)
if [ -n "$outside" ]; then
    echo "$library calls beyond the simulation:" $outside
    fail=1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/planted.cpp" <<'PLANTED'
int planted_counter = 1;
static int planted_static;
int *planted_address(void) { return &planted_static; }
PLANTED
"$compiler" -c "$scratch/planted.cpp" -o "$scratch/planted.o"
cp "$library" "$scratch/copy.a"
ar r "$scratch/copy.a" "$scratch/planted.o" 2>/dev/null
planted=$(strays "$scratch/copy.a" | sort | tr '\n' ' ')
if [ "$planted" != "planted_counter planted_static " ]; then
    echo "the check missed the planted global and static, it found: $planted"
    fail=1
fi
exit $fail
