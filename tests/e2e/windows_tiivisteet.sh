#!/usr/bin/env bash
# The Windows build plays seeded games bit for bit as the Linux build does: the same game record after
# every shot, so the same random numbers where the pocketed pucks landed.
# Usage: windows_tiivisteet.sh LINUX_PROGRAM WINDOWS_PROGRAM (QUINDO_WINE names Wine)
set -euo pipefail
linux=$("$1")
windows=$(WINEDEBUG=-all "$QUINDO_WINE" "$2" | tr -d '\r')
shots=$(grep -c '^game .* hash ' <<<"$linux" || true)
landed=$(sed -n 's/^landed //p' <<<"$linux")
if [ "$shots" -lt 100 ] || [ "${landed:-0}" -lt 10 ]; then
    echo "too little was played to compare: $shots shots, ${landed:-no} pucks landed in pockets"
    exit 1
fi
if ! diff <(echo "$linux") <(echo "$windows"); then
    echo "the Windows build played otherwise (lines above: < Linux, > Windows)"
    exit 1
fi
echo "$shots shots and $landed landings alike"
