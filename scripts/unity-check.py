#!/usr/bin/env python3
"""Finds sources whose file-local names collide in a unity build (cmake/Unity.cmake).

Runs every unity batch of a configured build's compile_commands.json through the compiler with
-fsyntax-only (no code; the flags stay, which a precompiled header must match), as many at once as
asked, and prints the sources in which the compiler reported an error: the candidates for
VT_UNITY_SKIP. Build the targets' generated sources and precompiled headers first (moc), or their
batches fail for missing files.
    scripts/unity-check.py <build dir> [jobs] [path part ...]
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

from compile_command import compiler_call

build = os.path.abspath(sys.argv[1])
jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
parts = sys.argv[3:]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
units = [e for e in json.load(open(os.path.join(build, 'compile_commands.json')))
         if '/Unity/' in e['file'] and (not parts or any(p in e['file'] for p in parts))]


def check(entry):
    run = subprocess.run(compiler_call(entry) + ['-fsyntax-only'], cwd=entry['directory'], capture_output=True,
                         text=True)
    return entry['file'], run.returncode, run.stderr


sources = set()
failed = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for unit, rc, err in pool.map(check, units):
        if rc == 0:
            continue
        failed += 1
        print(f'--- {os.path.relpath(unit, build)}', file=sys.stderr)
        for line in err.splitlines():
            m = re.match(r'(/[^:]+):\d+:\d+: error:', line)
            if m:
                print(line, file=sys.stderr)
                path = os.path.relpath(m.group(1), root)
                if not path.startswith('..') and '/Unity/' not in path:
                    sources.add(path)
print('\n'.join(sorted(sources)))
print(f'{len(units)} batches, {failed} with errors', file=sys.stderr)
