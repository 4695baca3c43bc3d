#!/usr/bin/env python3
# The Qt plug-ins' translation files (.ts): the texts their sources give tr(), translate() and the
# small wrappers around translate() that take a text and hand it to one context.
#
#   scripts/translations.py update <file.ts> <folder>...   adds the texts the folders' sources have
#                                                           (unfinished) and drops those they lost
#   scripts/translations.py check <file.ts> <folder>...    exits 1 when a text of the sources has
#                                                           no finished translation in the file
#
# lupdate (Debian qttools5-dev-tools) reads tr() and translate(); this script adds the texts given
# to a wrapper of the form  QString name(const char* text) { return ...translate("Context", text); }.
# Test folders are left out.
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

LUPDATE = "/usr/lib/qt5/bin/lupdate"
WRAPPER = re.compile(
    r'QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+(?:QCoreApplication::)?'
    r'translate\(\s*"([^"]+)"\s*,\s*\2\s*\)\s*;\s*\}')
LITERAL = r'"((?:[^"\\]|\\.)*)"'


def sources(folders):
    found = []
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = [d for d in dirs if d not in ("tests", "tools")]
            found += [os.path.join(root, f) for f in files if f.endswith((".cpp", ".h", ".ui"))]
    return sorted(found)


def unescape(text):
    return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def wrapper_texts(files):
    """(context, text) of every literal handed to a translating wrapper, in file order."""
    texts = []
    for path in files:
        code = open(path, encoding="utf-8", errors="replace").read()
        for name, _, context in WRAPPER.findall(code):
            for m in re.finditer(r"\b%s\(\s*%s\s*\)" % (re.escape(name), LITERAL), code):
                texts.append((context, unescape(m.group(1))))
    return texts


def extracted(folders):
    files = sources(folders)
    with tempfile.TemporaryDirectory() as tmp:
        # lupdate reads copies in which a visibility macro between "namespace" and the name is left
        # out, since it would take the macro for the namespace's name.
        copies = []
        for path in files:
            copy = os.path.join(tmp, "src", os.path.abspath(path).lstrip("/"))
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            code = open(path, encoding="utf-8", errors="replace").read()
            with open(copy, "w", encoding="utf-8") as out:
                out.write(re.sub(r"\bnamespace\s+[A-Z_]+_HIDDEN\s+", "namespace ", code))
            copies.append(copy)
        listing = os.path.join(tmp, "files.lst")
        with open(listing, "w") as out:
            out.write("\n".join(copies))
        ts = os.path.join(tmp, "out.ts")
        # The include folders, so that lupdate sees the classes' namespaces and names the
        # contexts as the meta-objects do ("ns::Class").
        includes = sorted({f.split("/include/")[0] + "/include" for f in copies if "/include/" in f})
        args = [a for folder in includes for a in ("-I", folder)]
        subprocess.run([LUPDATE, "-silent", "-no-obsolete", "-locations", "none"] + args + ["@" + listing, "-ts", ts],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        texts = []
        for context in ET.parse(ts).getroot().iter("context"):
            name = context.findtext("name")
            for message in context.iter("message"):
                texts.append((name, message.findtext("source")))
    seen = set()
    unique = []
    for key in texts + wrapper_texts(files):
        if key not in seen:
            seen.add(key)
            unique.append(key)
    return unique


def read_ts(path):
    done = {}
    if not os.path.exists(path):
        return done
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            tr = message.find("translation")
            finished = tr is not None and tr.get("type") is None and (tr.text or "")
            done[(name, message.findtext("source"))] = (tr.text or "") if tr is not None else "", bool(finished)
    return done


def write_ts(path, language, texts, done):
    root = ET.Element("TS", version="2.1", language=language)
    by_context = {}
    for context, source in texts:
        by_context.setdefault(context, []).append(source)
    for context in sorted(by_context):
        c = ET.SubElement(root, "context")
        ET.SubElement(c, "name").text = context
        for source in sorted(by_context[context]):
            m = ET.SubElement(c, "message")
            ET.SubElement(m, "source").text = source
            text, finished = done.get((context, source), ("", False))
            tr = ET.SubElement(m, "translation")
            tr.text = text
            if not finished:
                tr.set("type", "unfinished")
    ET.indent(root)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(ET.tostring(root, encoding="unicode"))
        out.write("\n")


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("update", "check"):
        print(__doc__ if __doc__ else "usage: translations.py update|check <file.ts> <folder>...")
        return 2
    command, ts, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    texts = extracted(folders)
    done = read_ts(ts)
    if command == "update":
        language = re.search(r"_([a-z]{2}_[A-Z]{2})\.ts$", ts).group(1)
        write_ts(ts, language, texts, done)
        missing = [t for t in texts if not done.get(t, ("", False))[1]]
        print("%s: %d texts, %d without a translation" % (ts, len(texts), len(missing)))
        return 0
    missing = [t for t in texts if not done.get(t, ("", False))[1]]
    for context, source in missing:
        print("%s: no translation of %r in context %s" % (ts, source, context))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
