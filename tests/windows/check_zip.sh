#!/usr/bin/env bash
# The release zip, made by CPack from this build: the .exe and its README in one folder, nothing
# else; the README as Notepad reads it, with what a player looks for, the keys of README.md's
# table among it. Usage: check_zip.sh CMAKE CPACK BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1
cpack=$2
build=$3
source=$4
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

failures=0
fail() {
    echo "check_zip: README.txt $*" >&2
    failures=$((failures + 1))
}
(cd "$out" && "$cmake" -E tar xf "${zips[0]}" "$name/README.txt")
readme=$out/$name/README.txt
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "does not start with UTF-8's byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "is not UTF-8"
# Every line ends in CR LF, the last one too; older Notepad shows a bare LF as nothing.
bare=$(grep -c $'[^\r]$' "$readme" || true)
[ "$bare" -eq 0 ] || fail "has $bare lines without a CR before their LF"
[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "does not end in CR LF"
text=$(tr -d '\r' <"$readme")
for want in "HOW TO PLAY" "THE KEYS" "WITH A SCREEN READER" "THE BATTLE'S OPTIONS" \
    "WINDOWS VERSIONS" "LICENCE" "ваш ход" "ход компьютера" \
    "quillfen.exe --battle " "--battle=easy" "--battle=normal" "--battle=hard" "--help" \
    "--version" "Windows 7 SP1 or later, 64-bit" "Quillfen developers. All rights reserved."; do
    [[ $text == *"$want"* ]] || fail "lacks \"$want\""
done
# The keys: the first column of the table in README.md.
while IFS= read -r keys; do
    [[ $text == *"$keys"* ]] || fail "lacks the key \"$keys\" of README.md's table"
done < <(sed -n '/^| key | what it does |$/,/^$/s/^| \([^|]*[^ |]\) |.*/\1/p' "$source/README.md" |
    grep -vx key)
[ "$failures" -eq 0 ] || exit 1
echo "check_zip: $name.zip holds the .exe and the README, in CR LF UTF-8 with its sections"
