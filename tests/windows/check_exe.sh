#!/usr/bin/env bash
# What Windows sees of the game's .exe before it runs a line of it: the functions it imports, which
# must all be in Windows 7 SP1's own DLLs (everything else is linked in), the system its header
# names, and the resources Explorer and the loader read: the icons, the version information and
# the manifest, and no others.
# Usage: check_exe.sh OBJDUMP EXE
set -euo pipefail
objdump=$1
exe=$2
failures=0
fail() {
    echo "check_exe: $*" >&2
    failures=$((failures + 1))
}

# Each imported function, against the list of those Windows 7 SP1 has: one it lacks, or a DLL
# that is not Windows' own, keeps the game from starting there.
allowed=$(dirname "$0")/windows7_imports.txt
imports=$("$objdump" -p "$exe" | awk '
    /DLL Name:/ { dll = tolower($3) }
    /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll, $3 }' | sort -u)
[ -n "$imports" ] || fail "no imports read from $exe"
unknown=$(comm -23 <(echo "$imports") <(grep -v '^#' "$allowed" | sort -u))
[ -z "$unknown" ] || fail "imports what Windows 7 SP1 may lack (not in $allowed): $unknown"
headers=$("$objdump" -p "$exe")
for field in MajorOSystemVersion MajorSubsystemVersion; do
    grep -Eq "^$field\s+6$" <<<"$headers" || fail "the header's $field is not 6 (Windows 7)"
done
for field in MinorOSystemVersion MinorSubsystemVersion; do
    grep -Eq "^$field\s+1$" <<<"$headers" || fail "the header's $field is not 1 (Windows 7)"
done

listing=$(wrestool -l "$exe")
for want in "--type=14 --name=100 " "--type=14 --name=128 " "--type=16 --name=1 " \
    "--type=24 --name=1 "; do
    grep -q -- "$want" <<<"$listing" || fail "no resource $want(icon groups, version, manifest)"
done
# The rest of the resources is the program's own, embedded once, in its module.
others=$(grep -v -e "--type=3 " -e "--type=14 " -e "--type=16 " -e "--type=24 " <<<"$listing" || true)
[ -z "$others" ] || fail "resources Windows does not read, carried twice: $others"
icons=$(grep -c -- "--type=3 " <<<"$listing" || true)
[ "$icons" -eq 14 ] || fail "$icons icon images, not the 5 of the shell's icon and the 9 of quillfen.ico"
# Explorer shows the first icon group, the task bar takes the windows' from it too: the shell's,
# with a PNG of 256 pixels and smooth 32-bit images for the small views.
first=$(grep -- "--type=14 " <<<"$listing" | head -n 1)
[[ $first == *"--name=100 "* ]] || fail "the first icon group is not the shell's: $first"
shell=$(mktemp)
trap 'rm -f "$shell"' EXIT
wrestool -x --type=14 --name=100 "$exe" >"$shell"
want=""
for size in 256 48 32 24 16; do
    want+="--width=$size --height=$size --bit-depth=32 --palette-size=0 "
done
got=$(icotool -l "$shell" | sed 's/^--icon --index=[0-9]* //' | tr '\n' ' ')
[ "$got" = "$want" ] || fail "the shell's icon holds $got"
offset=$(od -An -tu4 -j18 -N4 --endian=little "$shell" | tr -d ' ')
[ "$(od -An -tx1 -j"$offset" -N4 "$shell" | tr -d ' ')" = 89504e47 ] ||
    fail "the shell's 256-pixel image is not a PNG"
manifest=$(wrestool -x --raw --type=24 --name=1 "$exe" | tr -s ' \n' ' ')
[[ $manifest == *'processorArchitecture="amd64"'* && $manifest != *x86* ]] ||
    fail "the manifest does not name the 64-bit architecture alone"
[[ $manifest == *PerMonitorV2* ]] || fail "the manifest does not declare density awareness"
[[ $manifest == *'requestedExecutionLevel level="asInvoker"'* ]] ||
    fail "the manifest does not ask to run as the user who starts it"
# Windows 7, 8, 8.1, and 10 and 11.
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
    1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    [[ $manifest == *"<supportedOS Id=\"{$os}\"/>"* ]] || fail "the manifest lacks supportedOS $os"
done
version=$(wrestool -x --raw --type=16 --name=1 "$exe" | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null |
    tr -s '\0' ' ')
for want in "FileVersion 1.0.0.1" "InternalName Quillfen.exe" "OriginalFilename Quillfen.exe" \
    "ProductVersion 1.0.0.1" "CompanyName Quillfen developers" \
    "FileDescription Квиллфен — морской бой" "ProductName Квиллфен" \
    "LegalCopyright © 2026 Quillfen developers. All rights reserved."; do
    [[ $version == *"$want "* ]] || fail "version information without $want"
done

[ "$failures" -eq 0 ] || exit 1
echo "check_exe: $exe imports only what Windows 7 SP1 has and carries its icons, version and manifest"
