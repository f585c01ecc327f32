#!/usr/bin/env bash
# The release zip, made by CPack from this build: the .exe and its README in one folder, nothing
# else. Usage: check_zip.sh CMAKE CPACK BUILD_DIR
set -euo pipefail
cmake=$1
cpack=$2
build=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
zips=("$out"/*.zip)
[ ${#zips[@]} -eq 1 ] || { echo "check_zip: ${#zips[@]} zips made" >&2; exit 1; }
name=$(basename "${zips[0]}" .zip)
listing=$("$cmake" -E tar tf "${zips[0]}" | grep -v '/$' | sort)
want=$(printf '%s\n' "$name/README.txt" "$name/quillfen.exe")
if [ "$listing" != "$want" ]; then
    echo "check_zip: ${zips[0]} holds" >&2
    echo "$listing" >&2
    echo "check_zip: rather than" >&2
    echo "$want" >&2
    exit 1
fi
echo "check_zip: $name.zip holds the .exe and the README"
