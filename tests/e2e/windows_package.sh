#!/bin/sh
# The Windows packages as a player gets them: the zip's names flagged as UTF-8 and all there, its program
# stripped, needing only the system's DLLs, with the version information and the manifest made from the
# project's version; the installer a 64-bit Windows program. Prints the packages' sizes.
set -eu
package=$QUINDO_WINDOWS_DIR/package
name=quindo-$QUINDO_VERSION-windows-x86_64
zip=$package/$name.zip
setup=$package/$name-setup.exe
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

/usr/bin/python3 - "$zip" "$unpacked" "$name" <<'PY'
import os, sys, zipfile
zip_path, out, name = sys.argv[1:]
build = os.environ["QUINDO_WINDOWS_DIR"]
with zipfile.ZipFile(zip_path) as z:
    names = {i.filename: i for i in z.infolist()}
    expected = {name + "/quindo.exe", name + "/README.txt"}
    for folder in ("textures", "models", "sounds"):
        expected |= {name + "/" + folder + "/" + f for f in os.listdir(os.path.join(build, folder))}
    assert set(names) == expected, sorted(set(names) ^ expected)
    wall = names[name + "/textures/sein\u00e4.tga"]
    assert wall.flag_bits & 0x800, "the UTF-8 flag is not set on " + wall.filename
    readme = z.read(name + "/README.txt")
    assert b"\r\n" in readme and b"%LOCALAPPDATA%\\QUINDO\\quindo.log" in readme, "README.txt"
    z.extractall(out)
PY
exe=$unpacked/$name/quindo.exe
QUINDO_WINDOWS_EXE=$exe "$(dirname "$0")/windows_dlls.sh"
if x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.debug_'; then
  echo "the packaged program still carries debug information" >&2
  exit 1
fi

resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
check() {
  if ! printf '%s\n' "$resources" | grep -qF -- "$1"; then
    echo "not in the program's resources: $1" >&2
    exit 1
  fi
}
major=${QUINDO_VERSION%%.*}
rest=${QUINDO_VERSION#*.}
check "FILEVERSION $major, ${rest%%.*}, ${rest#*.}, 0"
check "VALUE \"ProductName\", \"QUINDO\""
check "VALUE \"FileVersion\", \"$QUINDO_VERSION\""
check "VALUE \"ProductVersion\", \"$QUINDO_VERSION\""
check "VALUE \"FileDescription\", \"QUINDO, a 3D tabletop pocket game\""
check "VALUE \"LegalCopyright\","
check "1 24 /* RT_MANIFEST */"
check "version=\"\"$QUINDO_VERSION.0\"\""
check ">PerMonitorV2, PerMonitor</dpiAwareness>"
check "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\""
check "<supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\"/>"
printf '%s\n' "$resources" | sed -n '/VERSIONINFO/,/^END/p'

x86_64-w64-mingw32-objdump -f "$setup" | grep -q 'file format pei-x86-64'
echo "sizes: zip $(stat -c %s "$zip") bytes, installer $(stat -c %s "$setup") bytes," \
  "program $(stat -c %s "$exe") bytes stripped ($(stat -c %s "$QUINDO_WINDOWS_DIR/quindo.exe") in the build)"
