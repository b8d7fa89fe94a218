#!/bin/sh
# quindo.exe (the build's, or QUINDO_WINDOWS_EXE) needs nothing but Windows: every DLL it imports is one
# that every Windows has.
set -e
dlls=$(x86_64-w64-mingw32-objdump -p "${QUINDO_WINDOWS_EXE:-$QUINDO_WINDOWS_DIR/quindo.exe}" |
  sed -n 's/^\s*DLL Name: //p')
echo "$dlls"
[ -n "$dlls" ]
echo "$dlls" | grep -viqxE '(kernel32|user32|gdi32|opengl32|glu32|winmm|msvcrt)\.dll' && exit 1
exit 0
