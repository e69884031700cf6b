#!/usr/bin/python3
"""Cuts the window's font out of the installed Noto Sans CJK JP into resources/fonts/.

The window draws every caption and field in Noto Sans CJK JP. Loading the
installed font (a 19 MB collection of five faces, its large layout tables
read into memory) costs more start-up time and memory than the rest of the
window's text; the window instead carries the few hundred glyphs it shows,
cut from the same face with their outlines, hints, metrics and layout tables
unchanged, so they render the same pixels. A character outside the cut falls
back through fontconfig (Japanese to the installed font).

The cut holds printable ASCII and Latin-1 (what a field can be typed), the
characters of every string literal in the program's sources, and those of
Qt's own Japanese texts that the window and its message boxes show (the text
boxes' context menu and the message box's button, from qtbase_ja.qm).

The font is committed, so a build needs neither Python nor fontTools. After
changing a text, rerun it and commit what it writes (Debian: python3-fonttools,
fonts-noto-cjk, qt6-translations-l10n):

    /usr/bin/python3 scripts/make-caption-font.py

Noto Sans CJK is licensed under the SIL Open Font License 1.1 (no Reserved
Font Name); the cut keeps it, and its licence is shipped beside it.
"""

import re
import struct
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection

ROOT = Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "resources" / "fonts" / "TintwellCaptions.otf"
SOURCE_FONT = Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
SOURCE_FAMILY = "Noto Sans CJK JP"
# The cut's own family, so it never merges with the installed font's.
FAMILY = "Tintwell Captions"
QT_TEXTS = Path("/usr/share/qt6/translations/qtbase_ja.qm")
# The translation contexts of the text boxes' context menu and the message box's button.
QT_CONTEXTS = {"QLineEdit", "QPlatformTheme"}
SOURCE_FOLDERS = ("core", "input", "desktop", "platform", "render")


def source_characters():
    """Every character of the string literals in the program's sources and its
    root CMakeLists.txt (the default ownership notice)."""
    files = [ROOT / "app" / "main.cpp", ROOT / "CMakeLists.txt", ROOT / "core" / "AppInfo.h.in"]
    for folder in SOURCE_FOLDERS:
        files += sorted((ROOT / folder).glob("*.cpp")) + sorted((ROOT / folder).glob("*.h"))
    characters = set()
    for path in files:
        for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', path.read_text(encoding="utf-8")):
            characters.update(literal)
    return characters


def qm_translations(path, contexts):
    """The translations of a Qt .qm file in the given contexts."""
    data = path.read_bytes()
    if data[:16] != bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD"):
        sys.exit(f"{path}: not a Qt translation file")
    position = 16
    texts = []
    while position < len(data):
        tag, length = data[position], struct.unpack(">I", data[position + 1:position + 5])[0]
        block = data[position + 5:position + 5 + length]
        position += 5 + length
        if tag == 0x69:  # the messages
            texts += messages(block, contexts)
    return texts


def messages(block, contexts):
    texts, translations, context = [], [], None
    position = 0
    while position < len(block):
        tag = block[position]
        position += 1
        if tag == 1:  # end of one message
            if context in contexts:
                texts += translations
            translations, context = [], None
        elif tag == 3:  # a translation, UTF-16BE (0xFFFFFFFF: none)
            length = struct.unpack(">I", block[position:position + 4])[0]
            position += 4
            if length != 0xFFFFFFFF:
                translations.append(block[position:position + length].decode("utf-16-be"))
                position += length
        elif tag in (6, 7, 8):  # source text, context, comment: UTF-8
            length = struct.unpack(">I", block[position:position + 4])[0]
            value = block[position + 4:position + 4 + length].decode("utf-8")
            position += 4 + length
            if tag == 7:
                context = value
        elif tag == 5:  # obsolete hash
            position += 4
        else:
            sys.exit(f"unknown tag {tag} in {QT_TEXTS}")
    return texts


def face_index(collection_path, family):
    for index, font in enumerate(TTCollection(str(collection_path)).fonts):
        if font["name"].getDebugName(1) == family:
            return index
    sys.exit(f"no {family} in {collection_path}")


def main():
    characters = {chr(code) for code in range(0x20, 0x7F)}
    # Latin-1 Supplement: with it fontconfig counts the cut as a
    # Latin font, and Qt then shares one engine of it between all scripts
    # (a font of no known language gets an engine per use).
    characters |= {chr(code) for code in range(0xA0, 0x100)}
    characters |= source_characters()
    for text in qm_translations(QT_TEXTS, QT_CONTEXTS):
        characters.update(text)
    characters = {c for c in characters if c.isprintable() or c == " "}
    options = subset.Options()
    options.font_number = face_index(SOURCE_FONT, SOURCE_FAMILY)
    # Everything that decides how a glyph is drawn stays as it is; of the
    # layout features, those a shaper applies by default (fontTools' default
    # list), not the alternates that only a request for them shows.
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.hinting = True
    options.legacy_kern = True
    options.glyph_names = False
    font = subset.load_font(str(SOURCE_FONT), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    rename(font)
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(font, str(OUTPUT), options)
    missing = sorted(c for c in characters if ord(c) not in font.getBestCmap())
    print(f"{OUTPUT.relative_to(ROOT)}: {len(font.getGlyphOrder())} glyphs, "
          f"{OUTPUT.stat().st_size} bytes; not in {SOURCE_FAMILY}: {''.join(missing)!r}")


def rename(font):
    """The family, full and PostScript names become the cut's own."""
    names = font["name"]
    postscript = FAMILY.replace(" ", "") + "-Regular"
    for record in names.names:
        if record.nameID in (1, 16):
            record.string = FAMILY
        elif record.nameID == 4:
            record.string = FAMILY + " Regular"
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 3:
            record.string = postscript + ";" + str(record.toUnicode())
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]


if __name__ == "__main__":
    main()
