#!/usr/bin/env python3
"""No silent default behind a port.

A screen's model talks to its window through ports: abstract classes whose
methods the window implements. A virtual method with a body in such a class
(`virtual void presentKeypad() {}`, `virtual bool isOn() { return false; }`)
lets the window leave it out without a word from the compiler: the model calls
it, nothing happens, and only a user notices. So every virtual method in the
program's headers is pure, or it is named in the allow-list with the reason
that its default is right for every class that inherits it (the base classes of
widgets and stored objects, whose hooks most subclasses leave alone).

The allow-list holds one entry a line, `Class::method  reason`, or a folder
`src/some/folder/  reason` whose classes are all such base classes. Lines that
start with '#' are comments. An entry that no longer matches a default fails
the check too, so the list says what the program has and no more.

Test folders (tests/, testing/) hold fakes, not ports, and are not read.

Usage: check-port-defaults.py --source <src dir> --allowed <allow-list>
Exit status 1 and one line per default (file:line Class::method) or stale entry.
"""

import argparse
import importlib.util
import os
import re
import sys

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("one_definition", os.path.join(_here, "check-one-definition.py"))
_one_definition = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_one_definition)
strip_code = _one_definition.strip_code
class_head = _one_definition.class_head

TOKEN = re.compile(r"::|[A-Za-z_]\w*|\S")
SKIPPED_FOLDERS = {"tests", "testing"}


def tokens_with_lines(text):
    line = 1
    last = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", last, m.start())
        last = m.start()
        yield m.group(0), line


def virtual_defaults(text):
    """(line, Class::method) for each virtual method with a body in the text."""
    toks = list(tokens_with_lines(strip_code(text)))
    found = []
    scopes = []  # class name or None per open brace
    pending = []  # tokens since the last ';', '{' or '}'
    i, n = 0, len(toks)
    while i < n:
        tok, line = toks[i]
        if tok == "virtual" and i + 1 < n and toks[i + 1][0] != "~":
            end, name, has_body = read_declaration(toks, i + 1)
            if has_body and name:
                owner = "::".join(s for s in scopes if s)
                found.append((line, f"{owner}::{name}" if owner else name))
            i = end
            pending = []
            continue
        if tok == "{":
            scopes.append(class_head(pending))
            pending = []
        elif tok == "}":
            if scopes:
                scopes.pop()
            pending = []
        elif tok == ";":
            pending = []
        else:
            pending.append(tok)
        i += 1
    return found


def read_declaration(toks, i):
    """Reads a member declaration from just after 'virtual': answers the index
    after it, the method's name and whether it has a body."""
    n = len(toks)
    depth = 0
    name = None
    seen_parameters = False
    while i < n:
        tok = toks[i][0]
        if tok in "([":
            if tok == "(" and depth == 0 and not seen_parameters:
                name = toks[i - 1][0]
                if toks[i - 2][0] == "operator":
                    name = "operator" + name
                seen_parameters = True
            depth += 1
        elif tok in ")]":
            depth -= 1
        elif depth == 0 and tok == ";":
            return i + 1, name, False
        elif depth == 0 and tok == "{":
            return skip_body(toks, i), name, True
        i += 1
    return n, name, False


def skip_body(toks, i):
    depth = 0
    while i < len(toks):
        if toks[i][0] == "{":
            depth += 1
        elif toks[i][0] == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def read_allowed(path):
    methods, folders = {}, {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            entry, _, reason = line.partition(" ")
            if not reason.strip():
                sys.exit(f"{path}:{number}: {entry} has no reason")
            (folders if entry.endswith("/") else methods)[entry] = number
    return methods, folders


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--allowed", required=True)
    args = parser.parse_args()
    methods, folders = read_allowed(args.allowed)
    base = os.path.dirname(os.path.abspath(args.source))

    problems = []
    used_methods, used_folders = set(), set()
    for root, dirs, files in os.walk(args.source):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS)
        for file in sorted(files):
            if not file.endswith(".h"):
                continue
            path = os.path.join(root, file)
            shown = os.path.relpath(path, base)
            with open(path, encoding="utf-8", errors="replace") as f:
                defaults = virtual_defaults(f.read())
            for line, name in defaults:
                folder = next((d for d in folders if shown.startswith(d)), None)
                if folder:
                    used_folders.add(folder)
                elif name in methods:
                    used_methods.add(name)
                else:
                    problems.append(f"{shown}:{line}: {name} has a default body; make it pure")
    for entry in sorted(set(methods) - used_methods):
        problems.append(f"{args.allowed}:{methods[entry]}: {entry} is allowed a default it no longer has")
    for entry in sorted(set(folders) - used_folders):
        problems.append(f"{args.allowed}:{folders[entry]}: {entry} is allowed defaults it no longer has")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
