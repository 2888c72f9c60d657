#!/usr/bin/env python3
"""One definition per name across the program.

Two libraries that each define a class of the same qualified name link without
a word: the linker keeps one copy of every inline member and vtable and drops
the other, so a program that uses both copies runs one class's code on the
other's layout (a crash in a destructor, at best). The compiler sees one
translation unit at a time and cannot tell; this check looks at the whole
source tree and the built libraries instead, in a few seconds, without a
second build of the program.

Two passes:
  sources  every class, struct, union and enum defined at namespace or class
           scope in src/ (tests excluded), by qualified name: a name defined in
           two files is reported. Catches header-only classes and enums, which
           leave no symbol behind.
  symbols  the strong (out-of-line) definitions in the built libtickora_*.a
           archives: a class whose members are defined in two libraries, or a
           function or variable defined in two libraries, is reported.

Usage: check-one-definition.py --source <src dir> [--build <build dir>] [--known NAME]...
--known names a clash whose mending is under way elsewhere: it is listed but
does not fail the check.
Exit status 1 and one line per clash when a name has two definitions.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

CLASS_KEYWORDS = {"class", "struct", "union", "enum"}
TOKEN = re.compile(r"::|[A-Za-z_]\w*|[{}();:<>,=\[\]]|\S")


def strip_code(text):
    """The text without comments, literals and preprocessor lines, so that
    braces and keywords inside them do not count."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    i += 1
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
            continue
        if c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                i = n if end < 0 else end + len(m.group(1)) + 2
                out.append('""')
                continue
        if c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('""')
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        out.append(c)
        i += 1
    return "".join(out)


def class_head(pending):
    """The name a class, struct, union or enum head defines, or None when the
    tokens before a '{' are something else (a function, a specialisation, an
    elaborated type in a declaration)."""
    depth = 0
    for k, tok in enumerate(pending):
        if tok == "<":
            depth += 1
        elif tok == ">":
            depth -= 1
        elif tok in ("(", "="):
            return None
        elif depth == 0 and tok in CLASS_KEYWORDS:
            rest = pending[k + 1:]
            if tok == "enum" and rest and rest[0] in ("class", "struct"):
                rest = rest[1:]
            while rest and rest[0] == "[":  # attributes
                close = rest.index("]") if "]" in rest else len(rest) - 1
                rest = rest[close + 1:]
                while rest and rest[0] == "]":
                    rest = rest[1:]
            if not rest or not re.match(r"[A-Za-z_]\w*$", rest[0]):
                return None  # anonymous
            name = rest[0]
            after = rest[1:]
            if after and after[0] == "final":
                after = after[1:]
            if after and after[0] != ":":
                return None  # a specialisation, a declarator, a qualified name
            return name
    return None


def scan_file(path, text, definitions, namespaces):
    tokens = TOKEN.findall(strip_code(text))
    # Each scope: (kind, name); kind is "namespace", "anonymous", "class" or "other".
    scopes = []
    pending = []
    for tok in tokens:
        if tok == "{":
            if pending and pending[0] == "namespace" or (len(pending) > 1 and pending[:2] == ["inline", "namespace"]):
                names = [t for t in pending if re.match(r"[A-Za-z_]\w*$", t) and t not in ("namespace", "inline")]
                if names:
                    scopes.append(("namespace", "::".join(names)))
                    if all(kind == "namespace" for kind, _ in scopes):
                        namespaces.add("::".join(name for _, name in scopes))
                else:
                    scopes.append(("anonymous", ""))
            elif pending[:1] == ["extern"] and len(pending) <= 2:
                scopes.append(("linkage", ""))
            else:
                name = class_head(pending)
                if name is not None:
                    visible = all(kind in ("namespace", "class", "linkage") for kind, _ in scopes)
                    qualified = "::".join([n for kind, n in scopes if n] + [name])
                    if visible:
                        definitions[qualified].add(path)
                    scopes.append(("class" if visible else "other", name))
                else:
                    scopes.append(("other", ""))
            pending = []
        elif tok == "}":
            if scopes:
                scopes.pop()
            pending = []
        elif tok == ";":
            pending = []
        elif tok == ":" and pending and pending[-1] in ("public", "private", "protected"):
            pending = []
        else:
            pending.append(tok)


def source_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for f in sorted(files):
            if f.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.join(folder, f)


def check_sources(root):
    definitions = defaultdict(set)
    namespaces = set()
    for path in source_files(root):
        with open(path, encoding="utf-8", errors="replace") as f:
            scan_file(os.path.relpath(path, root), f.read(), definitions, namespaces)
    clashes = []
    for name, files in sorted(definitions.items()):
        if len(files) > 1:
            clashes.append(f"{name}: defined in {', '.join(sorted(files))}")
    return clashes, namespaces


def owner_of(symbol):
    """'tickora::A::f(int) const' -> ('tickora::A', 'f'); None for templates
    and symbols of anonymous namespaces."""
    for prefix in ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for "):
        if symbol.startswith(prefix):
            return symbol[len(prefix):], None
    if "(anonymous namespace)" in symbol or "<" in symbol.split("(")[0]:
        return None
    name = symbol.split("(")[0].strip()
    if name.startswith("guard variable for ") or " " in name:
        return None
    if "::" not in name:
        return None
    owner, _, member = name.rpartition("::")
    return owner, member


def check_symbols(build, namespaces):
    archives = []
    for folder, dirs, files in os.walk(os.path.join(build, "src")):
        archives += [os.path.join(folder, f) for f in files if re.match(r"libtickora_\w+\.a$", f)]
    if not archives:
        return [f"no libtickora_*.a under {build}/src: build the libraries first"]
    out = subprocess.run(["nm", "-C", "-A", "--defined-only", *sorted(archives)], capture_output=True,
                         text=True, check=True).stdout
    class_libraries = defaultdict(set)
    symbol_libraries = defaultdict(set)
    for line in out.splitlines():
        # archive:member: address type name
        m = re.match(r"(.*?\.a):[^:]*:\s*(?:[0-9a-f]+\s+)?([A-Za-z])\s+(.*)$", line)
        if not m or m.group(2) not in "TDBR":
            continue  # weak, local or undefined: inline and template code lives in many libraries
        library = os.path.basename(m.group(1))
        symbol = m.group(3)
        if not symbol.startswith(("tickora::", "vtable for tickora::", "typeinfo for tickora::",
                                  "typeinfo name for tickora::")):
            continue
        symbol_libraries[symbol].add(library)
        owned = owner_of(symbol)
        if owned and owned[0] not in namespaces:
            class_libraries[owned[0]].add(library)
    clashes = []
    for name, libraries in sorted(class_libraries.items()):
        if len(libraries) > 1:
            clashes.append(f"class {name}: members defined in {', '.join(sorted(libraries))}")
    for symbol, libraries in sorted(symbol_libraries.items()):
        owned = owner_of(symbol)
        if len(libraries) > 1 and (not owned or owned[0] in namespaces):
            clashes.append(f"{symbol}: defined in {', '.join(sorted(libraries))}")
    return clashes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source folder (src)")
    parser.add_argument("--build", help="the build folder; without it only the sources are checked")
    parser.add_argument("--known", action="append", default=[],
                        help="a qualified name whose second definition is being removed elsewhere")
    args = parser.parse_args()
    clashes, namespaces = check_sources(args.source)
    namespaces.add("tickora")
    if args.build:
        clashes += check_symbols(args.build, namespaces)

    def is_known(clash):
        return any(re.match(r"(class )?" + re.escape(name) + r"(::|:)", clash) for name in args.known)

    for clash in [c for c in clashes if is_known(c)]:
        print("known, being mended: " + clash)
    clashes = [c for c in clashes if not is_known(c)]
    for clash in clashes:
        print(clash)
    if clashes:
        print(f"{len(clashes)} names with two definitions: give one of each a new name or make one serve both",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
