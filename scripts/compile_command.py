"""A compiler call of a build's compile_commands.json as the unity scripts run it again."""
import os
import shlex


def compiler_call(entry):
    """The entry's compiler and arguments, without the launchers in front of the compiler (cmake -E
    env ... ccache), its output and its dependency file."""
    args = shlex.split(entry['command'])
    while not os.path.basename(args[0]).startswith(('g++', 'c++', 'gcc', 'cc', 'clang')):
        args = args[1:]
    kept, skip_next = [], False
    for a in args:
        if skip_next:
            skip_next = False
        elif a in ('-o', '-MT', '-MF'):
            skip_next = True
        elif a != '-MD':
            kept.append(a)
    return kept
