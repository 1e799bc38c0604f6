#!/usr/bin/python3
"""Check that `letternest-cli info` reads real fonts the way fontTools reads them.

Usage: compare_with_fonttools.py CLI [FONT...]

Without FONT arguments, every .ttf/.otf from the Debian font packages (DejaVu, Noto,
Liberation 2) is read, plus the Type 1 fixture pair. A FONT ending in .pfm is taken as a
Type 1 pair whose outlines are the .pfb beside it.

The CLI runs once over all files; each output line is compared field by field with what
fontTools finds in the same file.  Exit 0 when everything agrees, 1 on any mismatch, 77
(skipped) when there are no system fonts to read.
"""

import json
import os
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

FONT_DIRS = (
    "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/noto",
    "/usr/share/fonts/opentype/noto",
    "/usr/share/fonts/truetype/liberation2",
)
TYPE1_FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "type1.pfm")
SKIP = 77
SHOWN_PER_FIELD = 5

# Order of the summary; LFontW members are flattened as "LFontW.<member>".
FIELDS = (
    "path", "Load_Error",
    "FamilyName", "StyleName", "FullName", "FaceName", "FontName", "LFontW.lfFaceName",
    "Styles", "Embeddable", "LFontW.lfWeight", "LFontW.lfItalic", "LFontW.lfCharSet",
    "LFontW.lfHeight", "LFontW.lfQuality",
    "Font_Type", "GlyphsCountReal", "GlyphsCount", "Is_Cyrillic",
)

FAMILY, STYLE, UNIQUE_ID, FULL = 1, 2, 3, 4
WINDOWS, MAC = 3, 1
US_ENGLISH = 0x0409


def without_controls(text):
    return "".join(ch for ch in text if ch >= " ")


def cut_utf16(text, units):
    # LOGFONT face names hold 32 UTF-16 units including the terminator.
    return text.encode("utf-16-le", "surrogatepass")[: 2 * units].decode("utf-16-le", "surrogatepass")


def pick_name(name_table, name_id):
    """The record Windows would report: US English, else the first Windows record, else Mac Roman."""
    records = [r for r in name_table.names if r.nameID == name_id] if name_table else []
    windows = [r for r in records if r.platformID == WINDOWS]
    if windows:
        chosen = next((r for r in windows if r.langID == US_ENGLISH), windows[0])
        raw = chosen.string
        # Windows strings are UTF-16BE whatever the encoding ID; a trailing odd byte is not a character.
        return raw[: len(raw) & ~1].decode("utf-16-be", "surrogatepass")
    mac = next((r for r in records if (r.platformID, r.platEncID, r.langID) == (MAC, 0, 0)), None)
    return mac.toUnicode() if mac is not None else ""


def bmp_coverage(font):
    """Code points U+0000..U+FFFF the font answers for, as a set."""
    if "cmap" not in font:
        return set()
    cmap = font["cmap"]
    best = cmap.getBestCmap()
    if best is not None:
        return {cp for cp in best if cp <= 0xFFFF}
    symbol = cmap.getcmap(3, 0)
    if symbol is None:
        return set()
    codes = {cp for cp in symbol.cmap if cp <= 0xFFFF}
    # A symbol font mapped at U+F020..U+F0FF is also reachable through the single-byte codes.
    codes |= {cp - 0xF000 for cp in codes if 0xF020 <= cp <= 0xF0FF}
    return codes


def expect_sfnt(path):
    from fontTools.ttLib import TTFont

    font = TTFont(path, lazy=True)
    try:
        names = font["name"] if "name" in font else None
        family = without_controls(pick_name(names, FAMILY))
        exp = {
            "path": path,
            "Load_Error": False,
            "FamilyName": family,
            "StyleName": without_controls(pick_name(names, STYLE)),
            "FullName": without_controls(pick_name(names, UNIQUE_ID)),
            "FaceName": without_controls(pick_name(names, FULL)),
            "FontName": cut_utf16(family, 31),
            "LFontW.lfFaceName": cut_utf16(family, 31),
            "LFontW.lfCharSet": 1,
            "LFontW.lfHeight": 12,
            "LFontW.lfQuality": 1,
        }
        if "OS/2" in font:
            os2 = font["OS/2"]
            exp["Styles"] = os2.fsSelection
            exp["Embeddable"] = 2 if os2.fsType & 2 else 1 if os2.fsType & 1 else 0
            exp["LFontW.lfWeight"] = os2.usWeightClass
            exp["LFontW.lfItalic"] = os2.fsSelection & 1

        if "CFF " in font or "CFF2" in font:
            font_type = 6
        elif "glyf" in font:
            font_type = 5 if "DSIG" in font else 1
        else:
            font_type = None  # bitmap-only: no outline type to compare
        if font_type is not None:
            exp["Font_Type"] = font_type
            exp["GlyphsCountReal"] = font["maxp"].numGlyphs if font_type in (1, 5) else 0

        coverage = bmp_coverage(font)
        exp["GlyphsCount"] = len(coverage)
        exp["Is_Cyrillic"] = 0x0410 in coverage and 0x044F in coverage
        return exp
    finally:
        font.close()


def expect_type1(pfm_path):
    from fontTools.t1Lib import T1Font

    t1 = T1Font(os.path.splitext(pfm_path)[0] + ".pfb")
    t1.parse()
    info = t1.font["FontInfo"]
    family = without_controls(info["FamilyName"])
    return {
        "path": pfm_path,
        "Load_Error": False,
        "FamilyName": family,
        "FontName": cut_utf16(family, 31),
        "LFontW.lfFaceName": cut_utf16(family, 31),
        # The Type 1 FullName is the human-readable full name, the counterpart of sfnt name ID 4.
        "FaceName": without_controls(info["FullName"]),
        "Font_Type": 4,
    }


def expect(path):
    """(expected fields, None) or (None, error text) when fontTools cannot read the file."""
    try:
        if path.lower().endswith(".pfm"):
            return expect_type1(path), None
        return expect_sfnt(path), None
    except Exception as exc:  # reported per file; one unreadable font must not hide the rest
        return None, f"{type(exc).__name__}: {exc}"


def flatten(record):
    flat = {k: v for k, v in record.items() if k != "LFontW"}
    for k, v in (record.get("LFontW") or {}).items():
        flat["LFontW." + k] = v
    return flat


def same(expected, got):
    # JSON false must not pass for 0, nor 1 for true.
    return type(expected) is type(got) and expected == got


def system_fonts():
    found = []
    for folder in FONT_DIRS:
        for root, _dirs, files in os.walk(folder):
            found += [os.path.join(root, f) for f in files if f.lower().endswith((".ttf", ".otf"))]
    return sorted(found)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    cli = argv[1]
    if len(argv) > 2:
        paths = [os.path.abspath(p) for p in argv[2:]]
    else:
        paths = system_fonts()
        if not paths:
            print("skipped: no fonts under " + ", ".join(FONT_DIRS)
                  + " (install fonts-dejavu, fonts-noto-core, fonts-liberation2)")
            return SKIP
        paths.append(TYPE1_FIXTURE)

    run = subprocess.Popen([cli, "info", *paths], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # Read the fonts with fontTools while the CLI works.
    with ProcessPoolExecutor() as pool:
        expectations = list(pool.map(expect, paths, chunksize=8))
    out, err = run.communicate()

    failures = []
    if run.returncode != 0:
        failures.append(f"{cli} info exited with {run.returncode}: {err.decode(errors='replace').strip()}")
    lines = out.decode("utf-8").splitlines()
    if len(lines) != len(paths):
        failures.append(f"{len(paths)} files given but {len(lines)} output lines")

    checked = {f: 0 for f in FIELDS}
    mismatches = {f: [] for f in FIELDS}
    for index, (path, (exp, error)) in enumerate(zip(paths, expectations)):
        if error is not None:
            failures.append(f"fontTools cannot read {path}: {error}")
            continue
        if index >= len(lines):
            continue
        try:
            got = flatten(json.loads(lines[index]))
        except (ValueError, AttributeError) as exc:
            failures.append(f"line {index + 1} ({path}) is not a JSON object: {exc}")
            continue
        for field, want in exp.items():
            checked[field] += 1
            have = got.get(field, "<missing>")
            if not same(want, have):
                mismatches[field].append((path, want, have))

    print(f"{len(paths)} files, {len(lines)} output lines")
    print(f"{'field':<20} {'checked':>8} {'mismatched':>10}")
    for field in FIELDS:
        print(f"{field:<20} {checked[field]:>8} {len(mismatches[field]):>10}")
    for field in FIELDS:
        if mismatches[field]:
            print(f"\n{field}: {len(mismatches[field])} mismatches")
            for path, want, have in mismatches[field][:SHOWN_PER_FIELD]:
                print(f"  {path}\n    expected {json.dumps(want, ensure_ascii=False)}"
                      f"\n    got      {json.dumps(have, ensure_ascii=False)}")
    for failure in failures:
        print("\nFAIL: " + failure)

    bad = failures or any(mismatches.values())
    print("\nresult: " + ("MISMATCH" if bad else "all fields agree"))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
