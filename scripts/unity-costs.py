#!/usr/bin/env python3
"""Measures what each source costs to compile alone and writes cmake/unity-costs.txt, by which the
unity build sizes its batches (cmake/Unity.cmake).

Configures build-costs/ as scripts/test-configure.sh configures the test build, but without the
unity build, makes what the compiles need (generated sources and headers, precompiled headers),
then compiles every source of the tree alone, as many at once as asked, into no file, and takes
the processor time of each (other work on the machine changes it little). Further arguments name
parts of paths: only the sources whose path has one are measured, the others keep the cost they
had.
    scripts/unity-costs.py [jobs] [path part ...]
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

from compile_command import compiler_call

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
jobs = int(sys.argv[1]) if len(sys.argv) > 1 else 2
parts = sys.argv[2:]
build = os.path.join(root, 'build-costs')
table = os.path.join(root, 'cmake', 'unity-costs.txt')

env = dict(os.environ, CCACHE_DISABLE='1')
subprocess.run(['cmake', '-S', root, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
                '-DCMAKE_C_COMPILER=clang', '-DCMAKE_CXX_COMPILER=clang++', '-DVT_SANITIZE=ON',
                '-DVT_FUZZ=ON', '-DVT_UNITY=OFF'], check=True, env=env, stdout=subprocess.DEVNULL)


def measure(entry):
    # The compiler's processor time, not the clock's: other work on the machine leaves it alone.
    compiler = subprocess.Popen(compiler_call(entry) + ['-o', os.devnull], cwd=entry['directory'], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(compiler.pid, 0)
    compiler.returncode = os.waitstatus_to_exitcode(status)
    return entry['path'], usage.ru_utime + usage.ru_stime, compiler.returncode


entries = []
for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
    source = os.path.realpath(os.path.join(entry['directory'], entry['file']))
    if not source.startswith(root + os.sep) or '_autogen' in source or source.endswith('.hxx.cxx'):
        continue
    entry['path'] = os.path.relpath(source, root)
    if not parts or any(p in entry['path'] for p in parts):
        entries.append(entry)
# What the measured objects wait for (moc, resources, export headers) and the precompiled headers.
ninja = open(os.path.join(build, 'build.ninja')).read()
targets = {re.search(r'CMakeFiles/([^/ ]+)\.dir/', e['command']).group(1) for e in entries}
needed = sorted({f'cmake_object_order_depends_target_{t}' for t in targets} |
                set(re.findall(r'^build (\S+\.pch):', ninja, re.M)))
subprocess.run(['cmake', '--build', build, '-j', str(jobs), '--target'] + needed, check=True, env=env,
               stdout=subprocess.DEVNULL)

# A source compiled in several targets costs its dearest.
seconds = {}
failed = []
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for path, took, rc in pool.map(measure, entries):
        if rc != 0:
            failed.append(path)
        else:
            seconds[path] = max(seconds.get(path, 0), took)

costs = {}
if os.path.exists(table):
    for line in open(table):
        if line[:1].isdigit():
            cost, path = line.rstrip('\n').split(' ', 1)
            costs[path] = float(cost)
costs.update(seconds)
with open(table, 'w') as out:
    out.write('# Seconds each source takes to compile alone in the test build, by which the unity build\n'
              '# sizes its batches (cmake/Unity.cmake). Written by scripts/unity-costs.py.\n')
    for path in sorted(costs):
        out.write(f'{costs[path]:.1f} {path}\n')
for path in failed:
    print(f'unity-costs: {path} did not compile', file=sys.stderr)
print(f'unity-costs: {len(seconds)} sources measured, {len(costs)} in {os.path.relpath(table, root)}')
sys.exit(1 if failed else 0)
