#!/usr/bin/env python3
"""Cuts the game's two fonts down to the characters it can show (printable ASCII and every
character of the localisation tables) and writes them as WOFF2 web fonts.

    subset-fonts.py OUTPUT_DIR LOCALIZATION_DIR FONT_DIR
"""
import json
import pathlib
import subprocess
import sys

out, tables, fonts = (pathlib.Path(a) for a in sys.argv[1:4])
chars = {chr(c) for c in range(0x20, 0x7F)}
for table in sorted(tables.glob("*.json")):
    for text in json.loads(table.read_text(encoding="utf-8")).values():
        chars.update(str(text))
chars.discard("\n")
out.mkdir(parents=True, exist_ok=True)
text_file = out / "characters.txt"
text_file.write_text("".join(sorted(chars)), encoding="utf-8")
for name in ("NanumSquareRoundR", "NanumSquareRoundB"):
    subprocess.run(["pyftsubset", str(fonts / f"{name}.ttf"), f"--text-file={text_file}", "--flavor=woff2",
                    "--layout-features=*", f"--output-file={out / (name + '.woff2')}"], check=True)
