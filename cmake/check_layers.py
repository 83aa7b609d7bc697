#!/usr/bin/env python3
"""Checks that the game's folders include each other in one direction only.

Usage: check_layers.py [--root DIR] [--layers FILE]

The layer list (by default cmake/layers.txt under the root) names one layer a line, from the ground up.
Every C++ file under a listed folder may include headers of its own folder and of folders on lower
lines; an include that names a folder of a higher or the same line, or a folder of the tree that the
list leaves out (tests, tools, ...), is reported as `path:line: ...`. The folder's CMakeLists.txt files
are held to the same order: their DEPS name only libraries (`game_<folder>`, `engine`,
`engine_<module>`) of lower layers. A class declared in a folder's header is defined there too: a source
file that defines a member of a class whose header lies in a lower layer (`Type Lower::Name(...)` or a
static member `Type Lower::name;`) is reported, since the lower library would then need a higher one to
link. The tests of a listed folder (`tests/<folder>/`) are held to the same order: they include the code and
the test fixtures (`tests/<other>/`) of their own folder and of lower layers only, and their CMakeLists.txt
files link only such libraries, so each test binary tests its layer with what lies below it. Exits 1 when
anything is reported.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^>"]+)[>"]')
MODULE = re.compile(r'velk_module\s*\(([^)]*)\)')
KEYWORDS = {'DEPS', 'LIBS', 'EXCLUDE', 'NO_RECURSE'}
# A class or struct with a body (not a forward declaration): `class Name final : public Base {`.
CLASS = re.compile(r'^\s*(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*(?::[^;{()]*)?\{', re.M)
# A member defined outside its class at the file's top level: the qualified name just before the
# parameter list, an initialiser or the end of a static member's definition.
MEMBER = re.compile(r'(?:(\w+)::)+(~?\w+)\s*(?:\(|;|=|\{|\[)')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def read_layers(path):
    """Folder -> layer number, counted from 0 at the bottom."""
    rank = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            folders = line.split('#', 1)[0].split()
            if not folders:
                continue
            level = len(set(rank.values()))
            for folder in folders:
                if folder in rank:
                    raise SystemExit(f'{path}: {folder} is listed twice')
                rank[folder] = level
    return rank


def library_folder(name):
    """The folder a library of ours is built from: game_<folder>, engine and engine_<module>."""
    if name == 'engine' or name.startswith('engine_'):
        return 'engine'
    if name.startswith('game_'):
        return name[len('game_'):]
    return None


def refusal(folder, target, rank):
    """Why `folder` may not use `target`; None when it may."""
    if target == folder:
        return None
    if target not in rank:
        return f'{target} is not in the layer list'
    if rank[target] > rank[folder]:
        return f'{target} is a higher layer than {folder}'
    if rank[target] == rank[folder]:
        return f'{target} is a sibling layer of {folder}'
    return None


def declared_classes(root, rank, tree_folders):
    """Class name -> the folders whose headers declare a class of that name."""
    owners = {}
    for folder in rank:
        if folder not in tree_folders:
            continue
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith(('.h', '.hpp')):
                    continue
                with open(os.path.join(base, name), encoding='utf-8', errors='replace') as file:
                    for match in CLASS.finditer(file.read()):
                        owners.setdefault(match.group(1), set()).add(folder)
    return owners


def defined_members(line):
    """The class of the member a top-level line defines, or None for anything else."""
    if not line[:1].isalpha() or line.startswith(('return ', 'using ', 'namespace ', 'static_assert')):
        return None
    # What stands before the parameters or an initialiser, with that one character kept.
    cut = re.search(r'[=(]', line)
    head = line[:cut.end()] if cut else line
    matches = list(MEMBER.finditer(head))
    if not matches:
        return None
    # The name defined is the last qualified one before the parameters: `Ret Outer::Type Class::Name(`.
    qualified = matches[-1].group(0)
    parts = re.findall(r'(\w+)::', qualified)
    return parts[-1] if parts else None


def check_definitions(path, shown, folder, rank, owners, problems):
    with open(path, encoding='utf-8', errors='replace') as lines:
        for number, line in enumerate(lines, 1):
            owner = defined_members(line)
            folders = owners.get(owner, set()) if owner else set()
            if not folders or folder in folders:
                continue
            lower = sorted(f for f in folders if rank[f] < rank[folder])
            if lower:
                problems.append(f'{shown}:{number}: defines a member of {owner}, declared in {lower[0]}: '
                                f'{folder} is a higher layer than {lower[0]}')


def check_sources(root, folder, rank, tree_folders, owners, problems):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            if name == 'CMakeLists.txt':
                check_deps(root, path, folder, rank, problems)
            if not name.endswith(SOURCE_ENDINGS):
                continue
            shown = os.path.relpath(path, root)
            if name.endswith(('.cpp', '.cc', '.inl')):
                check_definitions(path, shown, folder, rank, owners, problems)
            with open(path, encoding='utf-8', errors='replace') as lines:
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match or '/' not in match.group(1):
                        continue
                    target = match.group(1).split('/', 1)[0]
                    # Paths that do not start at a folder of the tree are system or library headers.
                    if target not in tree_folders:
                        continue
                    why = refusal(folder, target, rank)
                    if why:
                        problems.append(f'{shown}:{number}: includes "{match.group(1)}": {why}')


TEST_LINKS = re.compile(r'(?:velk_test|target_link_libraries)\s*\(([^)]*)\)')


def check_tests(root, folder, rank, tree_folders, problems):
    """The tests of `folder`: includes of code and fixtures, and the libraries their binaries link."""
    for base, dirs, files in os.walk(os.path.join(root, 'tests', folder)):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(base, name)
            shown = os.path.relpath(path, root)
            if name == 'CMakeLists.txt':
                with open(path, encoding='utf-8') as file:
                    text = file.read()
                for match in TEST_LINKS.finditer(text):
                    for word in match.group(1).split():
                        target = library_folder(word)
                        why = refusal(folder, target, rank) if target else None
                        if why:
                            number = text.count('\n', 0, match.start(1)) + 1
                            problems.append(f'{shown}:{number}: links {word}: {why}')
                continue
            if not name.endswith(SOURCE_ENDINGS):
                continue
            with open(path, encoding='utf-8', errors='replace') as lines:
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match or '/' not in match.group(1):
                        continue
                    parts = match.group(1).split('/')
                    target = parts[1] if parts[0] == 'tests' and len(parts) > 2 else parts[0]
                    if parts[0] != 'tests' and target not in tree_folders:
                        continue
                    # Fixtures outside the layers (tests/support, tests/server, ...) serve every test.
                    if target not in rank:
                        continue
                    why = refusal(folder, target, rank)
                    if why:
                        problems.append(f'{shown}:{number}: includes "{match.group(1)}": {why}')


def check_deps(root, path, folder, rank, problems):
    with open(path, encoding='utf-8') as file:
        text = file.read()
    for match in MODULE.finditer(text):
        words = [(m.group(), m.start()) for m in re.finditer(r'\S+', match.group(1))]
        section = None
        for word, offset in words:
            if word in KEYWORDS:
                section = word
                continue
            target = library_folder(word) if section == 'DEPS' else None
            why = refusal(folder, target, rank) if target else None
            if why:
                number = text.count('\n', 0, match.start(1) + offset) + 1
                problems.append(f'{os.path.relpath(path, root)}:{number}: DEPS names {word}: {why}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument('--layers')
    args = parser.parse_args()
    rank = read_layers(args.layers or os.path.join(args.root, 'cmake', 'layers.txt'))
    tree_folders = {entry.name for entry in os.scandir(args.root) if entry.is_dir()}
    owners = declared_classes(args.root, rank, tree_folders)
    problems = []
    for folder in sorted(rank):
        if folder in tree_folders:
            check_sources(args.root, folder, rank, tree_folders, owners, problems)
            check_tests(args.root, folder, rank, tree_folders, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} use(s) against the layer order in {args.root}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
