#!/usr/bin/python3
"""Collects the system-symbol names that the screens' written descriptions use.

  /usr/bin/python3 collect_symbol_names.py <folder of .md documents> [out]

A name is a quoted, lower-case, dot-separated word ("chevron.down",
"star.fill", "pianokeys"). Dotted names are taken wherever they appear;
single words only on lines that speak of a symbol, image or icon, since plain
words in quotes are mostly texts and keys. NOT_SYMBOLS drops the quoted words
that such lines hold but that are not symbols (keys, file names, colours).
The result is committed as resources/icons/symbol-names.txt, which the asset
tests and make_icons.py read.
"""

import glob
import os
import re
import sys

NAME = re.compile(r'"([a-z][a-z0-9]*(?:\.[a-z0-9]+)*)"')
CONTEXT = re.compile(r"symbol|image|systemname|icon", re.I)
FILE_EXTENSIONS = {"html", "txt", "wav", "plist", "json", "png", "csv", "pdf", "m4a", "mp3", "zip", "sqlite",
                   "caf", "aif", "mid", "xml", "js", "css", "jpg", "jpeg", "zef", "com", "org", "net", "md",
                   "db", "log", "tmp", "gz", "ics", "svg", "ttf", "otf", "mov", "mp4", "strings", "storyboard", "xib"}
NOT_SYMBOLS = {"added", "black", "white", "c", "i", "o", "s", "t", "u", "x", "duration", "href", "id", "isrc",
               "main", "market", "mode", "more", "name", "overridden", "tempo", "tie", "zef", "key", "note.x",
               # identifiers, key paths and file names that sit on symbol lines
               "group.app.tickora.shared", "public.movie", "setlist.name", "tickora.call.status.queue",
               "transform.rotation.z", "lock.tmp"}

# Names that start with a digit, which NAME leaves out so that quoted version
# numbers ("2.41.15") are not taken for symbols.
DIGIT_SYMBOLS = {"2.square", "123.rectangle"}


def is_symbol(name, in_context):
    if name in NOT_SYMBOLS:
        return False
    parts = name.split(".")
    if len(parts) == 1:
        return in_context and len(name) > 1
    if parts[-1] in FILE_EXTENSIONS or parts[0] in {"com", "org", "net", "www", "k", "default"}:
        return False
    return True


def collect(folder):
    names = set()
    for path in sorted(glob.glob(os.path.join(folder, "*.md"))):
        with open(path, encoding="utf-8") as f:
            for line in f:
                in_context = bool(CONTEXT.search(line))
                for m in NAME.finditer(line):
                    if is_symbol(m.group(1), in_context):
                        names.add(m.group(1))
    return sorted(names | DIGIT_SYMBOLS)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "resources", "icons",
                                                             "symbol-names.txt")
    names = collect(sys.argv[1])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write("# System-symbol names used by the screens; made by tools/make-icons/collect_symbol_names.py\n")
        f.write("\n".join(names) + "\n")
    print(len(names), "names ->", os.path.normpath(out))


if __name__ == "__main__":
    main()
