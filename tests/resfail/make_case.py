#!/usr/bin/env python3
"""Writes the resource script of one failure case into a directory of the build:
    make_case.py <quillfen.rc> <out dir> <case> <compiled dialog template>
A case is <kind>_<id>_<damage>: damage "missing" leaves the resource out, "truncated" gives it
the first half of its bytes, "oversized" (the dialog) asks for the largest size a template can
hold. "unused_missing" leaves out every resource the game carries but does not load."""
import pathlib
import re
import struct
import sys

STATEMENT = re.compile(r"^(\w+)\s+(\w+)")
FILE_NAME = re.compile(r'"([^"]+)"(\s*)$')
INCLUDE = re.compile(r'^#include "([^"]+)"')
DEFINE = re.compile(r"^#define\s+(\w+)\s+(\d+)\s*$")
UNUSED = {("196", "BITMAP"), ("138", "CURSOR"), ("142", "CURSOR"), ("155", "CURSOR"),
          ("1", "VERSIONINFO"), ("1", "RT_MANIFEST")}


def defines(lines, res_dir):
    """The ids the script's local headers define, by name."""
    ids = {}
    for line in lines:
        m = INCLUDE.match(line)
        if m:
            for header_line in (res_dir / m.group(1)).read_text().splitlines():
                d = DEFINE.match(header_line)
                if d:
                    ids[d.group(1)] = d.group(2)
    return ids


def statements(lines, ids):
    """The script as (key, lines): key is (id, type) for a resource, with the id as a number,
    None for what precedes."""
    parts = [(None, [])]
    for line in lines:
        m = STATEMENT.match(line)
        if m and (m.group(1).isdigit() or m.group(1) in ids):
            parts.append(((ids.get(m.group(1), m.group(1)), m.group(2)), []))
        parts[-1][1].append(line)
    return parts


def main():
    script, out_dir, case, dialog_path = sys.argv[1:]
    res_dir = pathlib.Path(script).resolve().parent
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    kind, _, rest = case.partition("_")
    res_id, _, damage = rest.partition("_")
    result = []
    script_lines = pathlib.Path(script).read_text().splitlines(keepends=True)
    for key, lines in statements(script_lines, defines(script_lines, res_dir)):
        # The copy lives in the build, so it names its header of ids and the art files by their
        # full path.
        if key is None:
            lines = [INCLUDE.sub(lambda m: '#include "%s"' % (res_dir / m.group(1)).as_posix(), l)
                     for l in lines]
        else:
            lines[0] = FILE_NAME.sub(
                lambda m: '"%s"%s' % ((res_dir / m.group(1)).as_posix(), m.group(2)), lines[0])
        if case == "unused_missing" and key in UNUSED:
            continue
        is_dialog = key is not None and key[1] == "DIALOGEX"
        if key is None or key[0] != res_id or is_dialog != (kind == "dialog"):
            result += lines
            continue
        if damage == "missing":
            continue
        if is_dialog:
            data = pathlib.Path(dialog_path).read_bytes()
            if damage == "oversized":
                data = data[:22] + struct.pack("<hh", 32767, 32767) + data[26:]
            else:
                data = data[:len(data) // 2]
            key = (res_id, "5")  # RT_DIALOG, given as a file
            lines = []  # the template's block goes with it
        else:
            data = pathlib.Path(FILE_NAME.search(lines[0]).group(1)).read_bytes()
            data = data[:len(data) // 2]
            lines = lines[1:]
        damaged = out / ("damaged_" + res_id)
        damaged.write_bytes(data)
        result += ['%s %s "%s"\n' % (key[0], key[1], damaged.as_posix())] + lines
    target = out / "quillfen.rc"
    content = "".join(result)
    if not target.exists() or target.read_text() != content:
        target.write_text(content)


main()
