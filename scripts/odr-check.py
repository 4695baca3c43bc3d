#!/usr/bin/env python3
"""Fails when two binaries of the program folder that run in one process use one type name that the
source tree defines in more than one place.

Qt's meta-type registry is keyed by the type's name for the whole process, and type_info objects are
compared by name across libraries: a library that registers "N::Rec" gets the construct and copy
functions of whichever library registered that name first, whatever its own "N::Rec" looks like.
Hidden symbols do not help. So every type name that reaches the registry (Q_DECLARE_METATYPE,
qRegisterMetaType) or has a type_info in a library is looked up in the sources: one definition, or a
clash to mend.

    odr-check.py <program folder> [--source <tree>]

The binaries are read with nm (local symbols included); the definitions are found by a light scan
of the tree's C and C++ files that follows namespace and class scopes.
"""
import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

SKIP_DIRS = {".git", "tests", "fuzz", "bench", "testing", "doc", "skin", "Res"}

# Type names that a binary puts into the process-wide registries.
SYMBOL_FORMS = [
    re.compile(r"QtMetaTypePrivate::QMetaTypeFunctionHelper<(.+), (?:true|false)>::"),
    re.compile(r"^QMetaTypeId<(.+)>::qt_metatype_id\(\)"),
    re.compile(r"^typeinfo name for (.+)$"),
]


def is_elf(path):
    try:
        with open(path, "rb") as f:
            return f.read(4) == b"\x7fELF"
    except OSError:
        return False


def binaries(folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and (name.endswith(".so") or os.access(path, os.X_OK)) and is_elf(path):
            yield path


def plain_type(name):
    """The class a symbol's type names, or None for what no source of ours can define."""
    name = name.strip()
    while True:
        stripped = re.sub(r"(\s*(const|volatile)$|\s*[*&]+$)", "", name)
        if stripped == name:
            break
        name = stripped
    if not name or "<" in name or "(" in name or "anonymous namespace" in name or "{" in name:
        return None
    if not re.fullmatch(r"[A-Za-z_][\w:]*", name):
        return None
    return name


def used_names(path):
    out = subprocess.run(["nm", "-C", "--defined-only", path], capture_output=True, text=True)
    names = set()
    for line in out.stdout.splitlines():
        parts = line.split(" ", 2)
        if len(parts) < 3:
            continue
        symbol = parts[2]
        for form in SYMBOL_FORMS:
            m = form.search(symbol)
            if m:
                t = plain_type(m.group(1))
                if t:
                    names.add(t)
    return names


TOKEN = re.compile(r"[A-Za-z_]\w*|::|[{};()<>:,=\[\]]")


def strip_code(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)
    text = re.sub(r"^\s*#[^\n]*(\\\n[^\n]*)*", " ", text, flags=re.M)
    return text


def definitions(text):
    """Qualified names of the classes, structs, unions and enums a file defines."""
    tokens = TOKEN.findall(strip_code(text))
    scopes = []  # a name for namespaces and classes, None for other braces
    pending = None  # the scope name the next '{' opens
    found = []
    i = 0
    n = len(tokens)
    while i < n:
        t = tokens[i]
        if t == "namespace":
            # "namespace A::B {", "namespace EXPORT_MACRO A {": the last name, its parts joined.
            j = i + 1
            names = []
            joined = False
            while j < n and tokens[j] not in ("{", ";", "="):
                if tokens[j] == "::":
                    joined = True
                elif joined and names:
                    names[-1] += "::" + tokens[j]
                    joined = False
                elif tokens[j] != "inline":
                    names.append(tokens[j])
                j += 1
            if j < n and tokens[j] == "{":
                pending = ("ns", names[-1] if names else "")
                i = j
                continue
            i = j
            continue
        if t in ("class", "struct", "union", "enum"):
            j = i + 1
            if t == "enum" and j < n and tokens[j] in ("class", "struct"):
                j += 1
            # Skip attributes and export macros: the name is the last plain word before ':' or '{'.
            name = None
            joined = False
            depth = 0
            while j < n:
                tok = tokens[j]
                if depth == 0 and tok in ("{", ";", ":", "(", ")", ",", "=", ">"):
                    break
                if tok == "<":
                    depth += 1
                elif tok == ">":
                    depth -= 1
                elif depth == 0 and tok == "::":
                    joined = True
                elif depth == 0 and re.fullmatch(r"[A-Za-z_]\w*", tok) and tok not in ("final", "alignas"):
                    name = name + "::" + tok if joined and name else tok
                    joined = False
                j += 1
            if j < n and tokens[j] == ":" and not (j + 1 < n and tokens[j + 1] == ":"):
                k = j
                while k < n and tokens[k] not in ("{", ";"):
                    k += 1
                j = k
            if j < n and tokens[j] == "{" and name:
                pending = ("cls", name)
                i = j
                continue
            i = j if j > i else i + 1
            continue
        if t == "{":
            if pending:
                kind, name = pending
                # An anonymous namespace or a function body: what is defined there has no name
                # that another file can define.
                scopes.append(name or None)
                if kind == "cls" and None not in scopes:
                    found.append("::".join(scopes))
            else:
                scopes.append(None)
            pending = None
        elif t == "}":
            if scopes:
                scopes.pop()
        elif t == ";":
            pending = None
        i += 1
    return found


def source_definitions(root):
    where = defaultdict(set)
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = [
            d for d in dirnames
            if d not in SKIP_DIRS and not d.startswith("build") and not (rel == "." and d.startswith("."))
        ]
        for name in filenames:
            if not name.endswith((".h", ".hpp", ".cpp", ".cc", ".c")):
                continue
            path = os.path.join(dirpath, name)
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
            except OSError:
                continue
            for qualified in definitions(text):
                where[qualified].add(os.path.relpath(path, root))
    return where


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="the program folder (build*/bin)")
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()

    users = defaultdict(list)
    count = 0
    for path in binaries(args.folder):
        count += 1
        for name in used_names(path):
            users[name].append(os.path.basename(path))
    if count == 0:
        print(f"odr-check: no binaries in {args.folder}", file=sys.stderr)
        return 2

    where = source_definitions(os.path.abspath(args.source))
    clashes = []
    for name, libs in sorted(users.items()):
        if len(libs) < 2:
            continue
        files = where.get(name, set())
        if len(files) > 1:
            clashes.append((name, libs, files))

    for name, libs, files in clashes:
        print(f"odr-check: {name} is used by {', '.join(sorted(libs))} and defined in {len(files)} places:")
        for f in sorted(files):
            print(f"    {f}")
    if clashes:
        print(f"odr-check: {len(clashes)} type names with more than one definition in one process")
        return 1
    print(f"odr-check: {count} binaries, {sum(1 for v in users.values() if len(v) > 1)} shared type names, each defined once")
    return 0


if __name__ == "__main__":
    sys.exit(main())
