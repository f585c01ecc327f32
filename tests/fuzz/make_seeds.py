#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the game's own resources and the readers'
test fixtures:  make_seeds.py <quillfen_rc_compiler>  (run from anywhere). The seeds are rewritten;
the inputs that long fuzz runs found and merged into corpus/, named by their SHA-1, are kept."""
import pathlib
import re
import struct
import subprocess
import sys
import tempfile

from PIL import Image

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
RES = ROOT / "res"
FIXTURES = ROOT / "tests" / "platform" / "fixtures"
CORPUS = HERE / "corpus"


def compiled_module(compiler):
    """The game's resources as the resource compiler embeds them: {(type, name): bytes}."""
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "module.cpp"
        subprocess.run([compiler, str(RES / "quillfen.rc"), str(out)], check=True)
        source = out.read_text()
    arrays = {}
    for index, body in re.findall(r"kData(\d+)\[\] = \{(.*?)\};", source, re.S):
        arrays[index] = bytes(int(h, 16) for h in re.findall(r"0x([0-9A-F]{2})", body))
    module = {}
    for type_id, type_name, name, index in re.findall(
            r"\{(\d+), (nullptr|\"[A-Z]+\"), (\d+), 0x[0-9A-F]+, kData(\d+),", source):
        key = type_name.strip('"') if type_name != "nullptr" else int(type_id)
        module[(key, int(name))] = arrays[index]
    return module


def remove_seeds():
    """Every file of corpus/ but the found inputs, so that a seed no longer made does not stay."""
    for f in CORPUS.glob("*/*"):
        if not re.fullmatch(r"[0-9a-f]{40}", f.name):
            f.unlink()


def write(target, name, data):
    (CORPUS / target).mkdir(parents=True, exist_ok=True)
    (CORPUS / target / name).write_bytes(data)


def copy_files(target, files):
    for f in files:
        write(target, f.name, f.read_bytes())


def entry(type_id, name, data):
    """One entry of fuzz_resources' module; a string type is a named one."""
    if isinstance(type_id, str):
        head = struct.pack("<HB", 0, len(type_id)) + type_id.encode()
    else:
        head = struct.pack("<H", type_id)
    return head + struct.pack("<HH", name, len(data)) + data


def query(op, name, type_id, extra):
    return struct.pack("<BHHB", op, name, type_id, extra)


def resource_seeds(module):
    rt_bitmap, rt_dialog, rt_cursors, rt_icons = 2, 5, 12, 14
    seeds = {
        "bitmaps": ([(rt_bitmap, 191), (rt_bitmap, 129)],
                    [query(0, 191, rt_bitmap, 0), query(1, 191, 0, 4), query(1, 129, 0, 2),
                     query(1, 129, rt_bitmap, 1)]),
        "cursor": ([(rt_cursors, 140)],
                   [query(0, 140, rt_cursors, 0), query(2, 140, 0, 0), query(2, 32512, 0, 0)]),
        "icon": ([(rt_icons, 128)], [query(3, 128, 0, 0), query(0, 128, rt_icons, 0)]),
        "image": ([("IMAGE", 171), (rt_dialog, 102)],
                  [query(0, 171, 0, 0), query(0, 171, 0, 1), query(0, 102, rt_dialog, 0),
                   query(4, 24, 0, 0), query(4, 25, 0, 0), query(5, 171, 0, 0)]),
    }
    for name, (keys, queries) in seeds.items():
        body = bytes([len(keys)])
        for type_id, res_name in keys:
            body += entry(type_id, res_name, module[(type_id, res_name)])
        write("fuzz_resources", name, body + b"".join(queries))


def picture_variants(jpeg):
    """The same picture progressive and in grey, so that those decoder paths have seeds too."""
    with Image.open(jpeg) as image:
        out = CORPUS / "fuzz_picture"
        image.save(out / "progressive.jpg", progressive=True, quality=60)
        image.convert("L").save(out / "grey.jpg", quality=60)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    module = compiled_module(sys.argv[1])
    remove_seeds()
    copy_files("fuzz_bmp", sorted(RES.glob("*.bmp")) + sorted(FIXTURES.glob("*.bmp")))
    copy_files("fuzz_ico", sorted(RES.glob("*.cur")) + [RES / "quillfen.ico"] +
               sorted(FIXTURES.glob("*.ico")) + sorted(FIXTURES.glob("*.cur")))
    copy_files("fuzz_picture", sorted(RES.glob("*.jpg")))
    picture_variants(RES / "one_player_normal.jpg")
    dialog = module[(5, 102)]
    write("fuzz_dialog_template", "dialog102", dialog)
    # The same template without its font: DS_SETFONT (0x40) cleared and the font fields cut.
    style = struct.unpack_from("<I", dialog, 12)[0] & ~0x40
    caption_end = 30  # after the header and the menu and class words: the UTF-16 caption
    while struct.unpack_from("<H", dialog, caption_end)[0] != 0:
        caption_end += 2
    caption_end += 2
    write("fuzz_dialog_template", "no_font",
          dialog[:12] + struct.pack("<I", style) + dialog[16:caption_end])
    resource_seeds(module)


main()
