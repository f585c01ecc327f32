#!/usr/bin/env bash
# What Windows sees of the game's .exe before it runs a line of it: the DLLs it loads, which must
# all be the system's (everything else is linked in), and the resources Explorer and the loader
# read: the icon, the version information and the manifest, and no others.
# Usage: check_exe.sh OBJDUMP EXE
set -euo pipefail
objdump=$1
exe=$2
failures=0
fail() {
    echo "check_exe: $*" >&2
    failures=$((failures + 1))
}

system_dlls=(advapi32 gdi32 kernel32 msvcrt ole32 oleaut32 shcore shell32 user32 windowscodecs)
while read -r dll; do
    name=${dll,,}
    [[ " ${system_dlls[*]} " == *" ${name%.dll} "* ]] ||
        fail "loads $dll, which is not Windows' own: it would have to sit beside the .exe"
done < <("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p')

listing=$(wrestool -l "$exe")
for want in "--type=14 --name=128 " "--type=16 --name=1 " "--type=24 --name=1 "; do
    grep -q -- "$want" <<<"$listing" || fail "no resource $want(icon group, version, manifest)"
done
# The rest of the resources is the program's own, embedded once, in its module.
others=$(grep -v -e "--type=3 " -e "--type=14 " -e "--type=16 " -e "--type=24 " <<<"$listing" || true)
[ -z "$others" ] || fail "resources Windows does not read, carried twice: $others"
icons=$(grep -c -- "--type=3 " <<<"$listing" || true)
[ "$icons" -eq 9 ] || fail "$icons icon images, not the 9 of quillfen.ico"
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" | tr -s ' \n' ' ')
[[ $manifest == *'processorArchitecture="amd64"'* && $manifest != *x86* ]] ||
    fail "the manifest does not name the 64-bit architecture alone"
[[ $manifest == *PerMonitorV2* ]] || fail "the manifest does not declare density awareness"
version=$(wrestool -x --raw --type=16 --name=1 "$exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
    tr -c '[:print:]' ' ')
for want in "FileVersion 1.0.0.1" "OriginalFilename Quillfen.exe"; do
    [[ $(tr -s ' ' <<<"$version") == *"$want"* ]] || fail "version information without $want"
done

[ "$failures" -eq 0 ] || exit 1
echo "check_exe: $exe loads only system DLLs and carries its icon, version and manifest"
