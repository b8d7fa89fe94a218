#!/bin/sh
# Makes the one Wine prefix that the Windows tests of this run share: its first start takes many seconds.
set -e
rm -rf "$WINEPREFIX"
WINEDEBUG=-all "$QUINDO_WINE" wineboot -i
"$QUINDO_WINESERVER" -w
