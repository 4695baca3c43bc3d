#!/usr/bin/env python3
"""Fails when a class of client/ has methods defined in a .cpp whose name is not its own.

A class's methods live in the file named after it: CMomentsWnd's in MomentsWnd.cpp (the class name
with or without its leading "C"). No suffixes are allowed (MomentsWndFeed.cpp is not MomentsWnd's
file): a window's pages that want files of their own are classes of their own. A nested class
belongs to its outer class's file or to its own (CreatTreeHelper::CMemTreeNode in MemTreeNode.cpp),
and a class that a .cpp declares for its own use (a helper in an
unnamed namespace) may keep its methods in that .cpp.

    class-file-check.py [--source <tree>] [--list]

--list prints every class and the files its methods are defined in, not only the offenders.

Method definitions are found by a light scan: a line at column 0 (clang-format puts every
definition there) that names Class::method( or Class::Class( and does not end in ";". The tests,
benchmarks and fuzzers are not scanned.
"""
import argparse
import os
import re
import sys
from collections import defaultdict

SKIP_DIRS = {"tests", "bench", "fuzz", "doc", "skin", "pic", "build"}

# Classes whose methods are spread over files of other names now, left until the move that mends them.
PENDING = {
    # the chat slot's files split with the chat page's model (MainWndChat.cpp, ChatSlotMenus.cpp and kin)
    "CChatSlot": "moves with the chat page's model",
}

# The classes spread before this check came, one a line ("Class: file, file", paths under client/),
# in class-file-check.known beside this script. The list only shrinks: a class not in it, a file not
# listed for it, and an entry that is no longer true all fail.
KNOWN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "class-file-check.known")


def read_known():
    known = {}
    if os.path.exists(KNOWN):
        for line in read(KNOWN).splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                cls, _, rest = line.partition(":")
                known[cls.strip()] = {f.strip() for f in rest.split(",") if f.strip()}
    return known

# the declared name's last part (a nested class may be defined as Outer::Inner)
CLASS_DECL = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:\w+\s+)*?(?:\w+::)*([A-Za-z_]\w*)\s*(?:final\s*)?(?::(?!:)|\{)",
                        re.M)
NAMESPACE = re.compile(r"^\s*namespace\s+([A-Za-z_][\w:]*)\s*\{", re.M)
# a qualified name at column 0, possibly after a return type, followed by "("
DEFINITION = re.compile(r"^(?!\s)(?!return\b)(?:[^=;(/#]*?[\s*&>])?((?:[A-Za-z_]\w*(?:<[^<>]*>)?::)+)(~?[A-Za-z_]\w*|operator\s*[^\s(]+)\s*\(")


def sources(root, suffixes):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
        for name in sorted(files):
            if name.endswith(suffixes):
                yield os.path.join(folder, name)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def own_names(cls):
    names = {cls}
    for prefix in ("C", "st"):
        rest = cls[len(prefix):]
        if cls.startswith(prefix) and rest[:1].isupper():
            names.add(rest)
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--write-known", action="store_true", help="write the offenders found now as the known list")
    args = parser.parse_args()
    client = os.path.join(os.path.abspath(args.source), "client")

    classes = set()
    namespaces = set()
    local = defaultdict(set)  # .cpp -> classes it declares itself
    for path in sources(client, (".h", ".hpp", ".cpp")):
        text = strip_comments(read(path))
        declared = set(CLASS_DECL.findall(text))
        classes |= declared
        for ns in NAMESPACE.findall(text):
            namespaces.update(ns.split("::"))
        if path.endswith(".cpp"):
            local[path] = declared

    files = defaultdict(set)  # class -> .cpp files defining its methods
    nested = defaultdict(set)  # (class, .cpp) -> the classes, it or nested in it, defined there
    for path in sources(client, (".cpp",)):
        for line in strip_comments(read(path)).splitlines():
            if line.rstrip().endswith(";"):
                continue
            match = DEFINITION.match(line)
            if not match:
                continue
            chain = [re.sub(r"<.*", "", part) for part in match.group(1).split("::") if part]
            owners = [part for part in chain if part not in namespaces and part in classes]
            if not owners:
                continue
            # the method's own class is the innermost one; the list is kept by the outermost
            files[owners[0]].add(path)
            nested[(owners[0], path)].add(owners[-1])

    known = read_known()
    found = {}
    for cls in sorted(files):
        stray = {os.path.relpath(p, client) for p in files[cls] if cls not in local[p] and
                 any(os.path.splitext(os.path.basename(p))[0] not in own_names(cls) | own_names(inner)
                     for inner in nested[(cls, p)])}
        if args.list:
            print(cls + ": " + ", ".join(os.path.relpath(p, client) for p in sorted(files[cls])))
        if stray:
            found[cls] = stray

    if args.write_known:
        with open(KNOWN, "w", encoding="utf-8") as f:
            f.write("# Classes of client/ whose methods were spread over files of other names when the check came\n"
                    "# (scripts/class-file-check.py). Remove a line once its class lives in its own file.\n")
            for cls in sorted(found):
                if cls not in PENDING:
                    f.write("%s: %s\n" % (cls, ", ".join(sorted(found[cls]))))
        return 0

    failures = []
    for cls in sorted(found):
        names = ", ".join(sorted(found[cls]))
        if cls in PENDING:
            print("pending %s (%s): %s" % (cls, PENDING[cls], names))
        elif found[cls] <= known.get(cls, set()):
            print("known %s: %s" % (cls, names))
        else:
            failures.append("%s has methods in files not named after it: %s" % (cls, names))
    for cls in sorted(known):
        gone = known[cls] - found.get(cls, set())
        if gone:
            failures.append("%s no longer has methods in %s: take it off %s" % (cls, ", ".join(sorted(gone)),
                                                                           os.path.basename(KNOWN)))
    for failure in failures:
        print(failure)
    print("%d classes known to be spread, %d pending, %d failures" %
          (sum(1 for c in found if c in known), sum(1 for c in found if c in PENDING), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
