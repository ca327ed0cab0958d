#!/usr/bin/env python3
"""Copies the game font (NanumSquareRound Bold from Debian's fonts-nanum) to font/font.ttf
and writes its SIL Open Font License beside it, taken from the package's copyright file."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_common import out_dir, parse_args  # noqa: E402

FONT = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"
COPYRIGHT = "/usr/share/doc/fonts-nanum/copyright"


def licence_text():
    """The OFL stanza of the Debian copyright file, unfolded from its continuation-line form."""
    with open(COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("License: OFL-1.1"))
    body = []
    for l in lines[start + 1:]:
        if not l.startswith(" "):
            break
        body.append("" if l.strip() == "." else l[1:].rstrip())
    if not any("SIL OPEN FONT LICENSE" in l for l in body) or not any("DISCLAIMER" in l for l in body):
        sys.exit("error: the OFL text was not found in " + COPYRIGHT)
    header = [
        "font.ttf is NanumSquareRound Bold (NanumSquareRoundB.ttf), unmodified,",
        "as shipped by the Debian package fonts-nanum.",
        "",
    ]
    return "\n".join(header + body).rstrip() + "\n"


def main():
    args = parse_args(__doc__)
    d = out_dir(args.out, "font")
    shutil.copyfile(FONT, os.path.join(d, "font.ttf"))
    with open(os.path.join(d, "LICENSE-OFL.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(licence_text())


if __name__ == "__main__":
    main()
