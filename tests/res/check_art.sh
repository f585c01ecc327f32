#!/usr/bin/env bash
# Checks the committed art in res/ with tools independent of its generator:
# ImageMagick's identify for pictures and bitmaps, icoutils' icotool for the
# icon and cursors, od for the header bytes neither of them reports.
#
# Usage: tests/res/check_art.sh [RES_DIR]   (default: the repository's res/)
# Exits 0 when everything matches, 1 after listing every mismatch, 2 when a
# tool is missing.
set -u

res=${1:-"$(cd "$(dirname "$0")/../.." && pwd)/res"}
for tool in identify icotool od; do
    command -v "$tool" >/dev/null || { echo "check_art: $tool not found" >&2; exit 2; }
done

failures=0
fail() {
    echo "check_art: $*" >&2
    failures=$((failures + 1))
}

# expect WHAT ACTUAL EXPECTED
expect() {
    [ "$2" = "$3" ] || fail "$1: got '$2', want '$3'"
}

# bytes FILE OFFSET COUNT TYPE: header fields, little-endian
bytes() {
    od -An -v -t"$4" -j"$2" -N"$3" --endian=little "$1" 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

present() {
    [ -f "$res/$1" ] || { fail "$1: missing"; return 1; }
}

# --- JPEG pictures: size, baseline, JFIF 1.01 at 96 dpi, three YCbCr components
check_jpeg() {
    local name=$1 size=$2 f="$res/$1"
    present "$name" || return
    expect "$name identify" \
        "$(identify -format '%m %wx%h %x %y %U %[jpeg:colorspace] %[interlace]' "$f" 2>&1)" \
        "JPEG $size 96 96 PixelsPerInch 2 None"
    # SOI, then APP0 "JFIF\0" version 1.01, units dpi, density 96 x 96
    expect "$name JFIF header" "$(bytes "$f" 0 18 x1)" \
        "ff d8 ff e0 00 10 4a 46 49 46 00 01 01 01 00 60 00 60"
    # walk the marker segments up to the scan: one baseline frame (SOF0),
    # 8-bit samples, three components; no other frame type
    local -a b
    read -r -a b <<<"$(od -An -v -tu1 "$f" | tr -s ' \n' ' ')"
    local pos=2 frames=""
    while ((pos + 3 < ${#b[@]})) && ((b[pos] == 255)); do
        local marker=${b[pos + 1]} len=$((b[pos + 2] * 256 + b[pos + 3]))
        ((marker == 0xda)) && break
        if ((marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)); then
            frames+="$(printf '%x' "$marker"):${b[pos + 4]}:${b[pos + 9]} "
        fi
        pos=$((pos + 2 + len))
    done
    expect "$name frame (marker:precision:components)" "$frames" "c0:8:3 "
}

check_jpeg ships_normal.jpg 98x88
check_jpeg ships_lit.jpg 98x85
check_jpeg one_player_normal.jpg 142x68
check_jpeg one_player_lit.jpg 142x68
check_jpeg sea_tile.jpg 50x50

# --- bitmaps: size, bits per pixel, uncompressed; a colour table exactly
# for the palette depths
check_bmp() {
    local name=$1 size=$2 bpp=$3 f="$res/$1"
    present "$name" || return
    expect "$name identify" "$(identify -format '%m %wx%h' "$f" 2>&1)" "BMP3 $size"
    expect "$name header size, bits, compression" \
        "$(bytes "$f" 14 4 u4) $(bytes "$f" 28 2 u2) $(bytes "$f" 30 4 u4)" "40 $bpp 0"
    local used
    used=$(bytes "$f" 46 4 u4)
    if ((bpp > 8)); then
        expect "$name colour table entries" "$used" 0
    elif ((used > 1 << bpp)); then
        fail "$name: $used colour-table entries for $bpp bits"
    fi
}

check_bmp ship1.bmp 20x20 24
check_bmp ship2h.bmp 40x20 24
check_bmp ship2v.bmp 20x40 24
check_bmp ship3h.bmp 60x20 24
check_bmp ship3v.bmp 20x60 24
check_bmp ship4h.bmp 80x20 24
check_bmp ship4v.bmp 20x80 24
check_bmp hit.bmp 20x20 8
check_bmp burst_mono.bmp 20x20 1

# The hit marker's background is colour-table entry 0, black, and it must be
# the first pixel however a reader counts: first stored (bottom-left) and
# top-left of the picture as shown.
if present hit.bmp; then
    f="$res/hit.bmp"
    expect "hit.bmp colour-table entry 0" "$(bytes "$f" 54 3 x1)" "00 00 00"
    bits=$(bytes "$f" 10 4 u4)
    expect "hit.bmp first stored pixel" "$(bytes "$f" "$bits" 1 u1)" 0
    expect "hit.bmp top-left pixel" "$(bytes "$f" $((bits + 19 * 20)) 1 u1)" 0
    expect "hit.bmp top-left colour" "$(identify -format '%[pixel:p{0,0}]' "$f")" "srgb(0,0,0)"
    # white would turn transparent along with the background
    read -r -a table <<<"$(bytes "$f" 54 $((bits - 54)) x4)"
    for ((i = 1; i < ${#table[@]}; i++)); do
        [ "${table[i]#00}" = ffffff ] && fail "hit.bmp: colour-table entry $i is white"
    done
fi

# --- icon and cursors: icotool lists the images and extracts each cleanly
extracts() {
    local name=$1 out
    out=$(mktemp -d)
    icotool -x -o "$out" "$res/$name" 2>"$out/errors" || fail "$name: icotool cannot extract it"
    [ -s "$out/errors" ] && fail "$name: icotool warns: $(head -n 1 "$out/errors")"
    rm -rf "$out"
}

icon_list=""
index=1
for size in 48 32 16; do
    for depth in 4:16 8:256 24:0; do
        icon_list+="--icon --index=$index --width=$size --height=$size"
        icon_list+=" --bit-depth=${depth%:*} --palette-size=${depth#*:}"$'\n'
        index=$((index + 1))
    done
done
if present quillfen.ico; then
    expect "quillfen.ico images" "$(icotool -l "$res/quillfen.ico" 2>&1)" "${icon_list%$'\n'}"
    extracts quillfen.ico
fi

# The shell's icon: 256 pixels as a PNG, the rest 32-bit with smooth alpha (some pixels
# partly covered) and transparent corners.
shell_list=""
index=1
for size in 256 48 32 24 16; do
    shell_list+="--icon --index=$index --width=$size --height=$size --bit-depth=32"
    shell_list+=" --palette-size=0"$'\n'
    index=$((index + 1))
done
if present quillfen_shell.ico; then
    f="$res/quillfen_shell.ico"
    expect "quillfen_shell.ico images" "$(icotool -l "$f" 2>&1)" "${shell_list%$'\n'}"
    extracts quillfen_shell.ico
    expect "quillfen_shell.ico 256 as PNG" "$(bytes "$f" "$(bytes "$f" 18 4 u4)" 8 x1)" \
        "89 50 4e 47 0d 0a 1a 0a"
    out=$(mktemp -d)
    icotool -x -o "$out" "$f" 2>/dev/null
    for size in 256 48 32 24; do
        png=$(ls "$out"/*_"${size}x${size}x32.png")
        alphas=$(convert "$png" -alpha extract -format %c histogram:info:- | grep -c . || true)
        [ "$alphas" -gt 2 ] || fail "quillfen_shell.ico $size: alpha without partial pixels"
        expect "quillfen_shell.ico $size corner" \
            "$(convert "$png" -format '%[fx:int(255*p{0,0}.a)]' info:)" 0
    done
    rm -rf "$out"
fi

# The desktop's icons: the same pictures in the hicolor sizes, and a scalable one.
for size in 16 24 32 48 64 128 256; do
    name=linux/icons/quillfen-$size.png
    present "$name" || continue
    expect "$name" "$(identify -format '%m %wx%h %[channels]' "$res/$name" 2>&1)" \
        "PNG ${size}x${size} srgba"
done
if present linux/icons/quillfen.svg; then
    grep -q '<svg xmlns="http://www.w3.org/2000/svg" [^>]*viewBox="0 0 16 16"' \
        "$res/linux/icons/quillfen.svg" || fail "linux/icons/quillfen.svg: not a square SVG"
fi

cursor="--cursor --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2"
if present crosshair.cur; then
    expect "crosshair.cur images" "$(icotool -l "$res/crosshair.cur" 2>&1)" \
        "$cursor --hotspot-x=15 --hotspot-y=16"
    extracts crosshair.cur
fi
for name in hand.cur no_entry.cur hourglass.cur; do
    present "$name" || continue
    icotool -l "$res/$name" 2>&1 | grep -qx -- "$cursor --hotspot-x=[0-9]* --hotspot-y=[0-9]*" ||
        fail "$name: not one monochrome 32x32 cursor"
    extracts "$name"
done

# --- manifest: the common controls, version 6, for the 64-bit system; aware of the density
if present quillfen.manifest; then
    text=$(tr -s ' \n' ' ' <"$res/quillfen.manifest")
    for want in 'name="Microsoft.Windows.Common-Controls"' 'version="6.0.0.0"' \
        'processorArchitecture="amd64"' 'publicKeyToken="6595b64144ccf1df"' 'language="*"' \
        '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2'; do
        [[ $text == *"$want"* ]] || fail "quillfen.manifest: no $want"
    done
fi

if [ "$failures" -ne 0 ]; then
    echo "check_art: $failures mismatch(es) in $res" >&2
    exit 1
fi
echo "check_art: all art in $res matches"
