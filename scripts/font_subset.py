#!/usr/bin/python3
"""The interface font for the browser: NanumGothic regular and bold cut down to the
characters the game's own texts use (every character of its sources and tables, and
printable ASCII for numbers and names), with fontTools from Debian's python3-fonttools.

    font_subset.py OUT_DIR [SOURCE_ROOT]
"""
import pathlib
import sys

from fontTools import subset

FONTS = {
    "NanumGothic.ttf": "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    "NanumGothicBold.ttf": "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
}
TEXT_SUFFIXES = {".cpp", ".h", ".xml", ".txt", ".json"}


def game_characters(root: pathlib.Path) -> str:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for folder in ("src", "data"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars.update(ch for ch in path.read_text(encoding="utf-8", errors="ignore") if ord(ch) >= 0x80)
    return "".join(sorted(chars))


def main() -> int:
    out = pathlib.Path(sys.argv[1])
    root = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else pathlib.Path(__file__).resolve().parent.parent)
    out.mkdir(parents=True, exist_ok=True)
    text = game_characters(root)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True  # a missing character shows as a box, not as nothing
    options.hinting = True
    for name, source in FONTS.items():
        font = subset.load_font(source, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / name), options)
    print(f"{len(text)} characters", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
