#!/usr/bin/python3
"""Checks that every source file includes only what its layer may reach.

    check_layers.py ROOT [TABLE]

TABLE (ROOT/docs/architecture.md unless given) holds the one table of who may include whom: the
first Markdown table after the heading "Who may include whom". Each row names a folder (`a/b/`)
or a single file (`a/b/main.cpp`) in its first cell and, in its last cell, the folders it may
include (`x/`, `y/`), or a dash for none; a folder may always include its own files. A file
belongs to the longest row that holds it.

It fails, listing every case, when a file includes a file of a folder its row does not name,
when a source file lies in a folder no row holds (so a new folder must be entered in the table),
and when the table names a folder that is not there. C and C++ includes ("..." and <...>) are
resolved as the compiler would for this tree: beside the including file, then from ROOT, then a
test-support header by its name alone; JavaScript modules by their relative imports. Includes
that resolve to no file of the tree (system headers, generated files) are not layers' business.
"""

import os
import re
import sys

CPP_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp")
JS_SUFFIXES = (".js", ".mjs")
TABLE_HEADING = re.compile(r"^#+\s*Who may include whom", re.IGNORECASE)
CODE = re.compile(r"`([^`]+)`")
CPP_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
JS_IMPORT = re.compile(r"""(?:\bfrom|\bimport)\s*\(?\s*['"](\.{1,2}/[^'"]+)['"]""")


def read_table(path):
    """The rows of the table as {entry: set of folders it may include}."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    start = next((i for i, line in enumerate(lines) if TABLE_HEADING.match(line)), None)
    if start is None:
        raise SystemExit(f"{path}: no heading 'Who may include whom'")
    in_table = False
    for line in lines[start + 1:]:
        if not line.startswith("|"):
            if in_table:
                break
            continue
        in_table = True
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        first = CODE.findall(cells[0])
        if not first:
            continue  # the header row and the rule under it
        rows[first[0]] = set(CODE.findall(cells[-1]))
    if not rows:
        raise SystemExit(f"{path}: the table under 'Who may include whom' has no rows")
    return rows


def skipped_folder(root, folder, name):
    if name.startswith(".") or name == "node_modules":
        return True
    # Build folders: wherever CMake configured one, and the usual names at the top.
    if folder == root and (name == "build" or name.startswith("build-")):
        return True
    return os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))


def source_files(root):
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if not skipped_folder(root, folder, d))
        for name in sorted(files):
            if name.endswith(CPP_SUFFIXES + JS_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def row_of(path, rows):
    """The longest row that holds path, or None."""
    best = None
    for entry in rows:
        holds = path.startswith(entry) if entry.endswith("/") else path == entry
        if holds and (best is None or len(entry) > len(best)):
            best = entry
    return best


def folder_of_row(entry):
    return entry if entry.endswith("/") else entry.rsplit("/", 1)[0] + "/"


def resolve(root, source, name, quoted, by_basename):
    """The tree file that an include of name in source reaches, or None."""
    here = os.path.dirname(source)
    candidates = [os.path.join(here, name)] if quoted else []
    candidates.append(name)
    for candidate in candidates:
        normal = os.path.normpath(candidate).replace(os.sep, "/")
        if not normal.startswith("../") and os.path.isfile(os.path.join(root, normal)):
            return normal
    if quoted and "/" not in name:
        matches = by_basename.get(name, [])
        if len(matches) == 1:
            return matches[0]
    return None


def includes_of(root, source, by_basename):
    """(line number, text as written, tree file reached) for each include of source."""
    with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
        text = f.read()
    if source.endswith(CPP_SUFFIXES):
        for number, line in enumerate(text.splitlines(), 1):
            m = CPP_INCLUDE.match(line)
            if m:
                reached = resolve(root, source, m.group(2), m.group(1) == '"', by_basename)
                if reached:
                    yield number, m.group(2), reached
    else:
        for m in JS_IMPORT.finditer(text):
            number = text.count("\n", 0, m.start()) + 1
            reached = resolve(root, source, m.group(1), True, {})
            if reached:
                yield number, m.group(1), reached


def check(root, table_path):
    rows = read_table(table_path)
    problems = []
    for entry, allowed in rows.items():
        if not os.path.exists(os.path.join(root, entry)):
            problems.append(f"the table names `{entry}`, which is not in the tree")
        for folder in sorted(allowed):
            if folder not in rows:
                problems.append(f"`{entry}` may include `{folder}`, which the table does not name")

    files = source_files(root)
    by_basename = {}
    for path in files:
        if path.startswith("tests/"):  # test support, reached through its target's folder
            by_basename.setdefault(path.rsplit("/", 1)[-1], []).append(path)
    count = 0
    for source in files:
        entry = row_of(source, rows)
        if entry is None:
            problems.append(f"{source}: in a folder the table does not name")
            continue
        for number, written, reached in includes_of(root, source, by_basename):
            count += 1
            target = row_of(reached, rows)
            if target is None:
                continue  # reported as a file of its own
            own = folder_of_row(entry)
            target_folder = folder_of_row(target)
            if target_folder == own or target_folder in rows[entry] or target in rows[entry]:
                continue
            may = ", ".join(f"`{f}`" for f in sorted(rows[entry])) or "nothing outside itself"
            problems.append(f"{source}:{number}: includes \"{written}\" of `{target_folder}`; "
                            f"`{entry}` may include {may}")
    return problems, len(files), count


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    table = argv[2] if len(argv) == 3 else os.path.join(root, "docs", "architecture.md")
    problems, files, includes = check(root, table)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) or file(s) outside the layers of {table}")
        return 1
    print(f"{files} source files, {includes} includes within the layers of {table}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
