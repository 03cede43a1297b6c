#!/usr/bin/env python3
"""Every file and function a design document names exists where it says.

    design_names.py [DOCUMENT ...]     (default: docs/design.md)

Outside fenced blocks, a document names:

- paths (`optimise/opt18-dfa.cpp`, `select/shapes-*.cpp`, `tests/docs`,
  `select/shapes-index`): each must exist as a file, a folder, a glob's match
  or a file of that stem;
- file names (`trndepth.cpp`): each must exist in the folder its place names
  (a table row's folder cell, else the folder in the heading above a table,
  `### Tree level (treeopt/)`), or anywhere where its place names none;
- functions and other code names (backticked identifiers with an underscore or
  a capital inside, `s_compile`, `trnTranslateAST`, `stack_check()`): each
  must be found in the code, in one of the files or folders named beside it
  (in its table row, or in the parentheses around it) where there are such.

Prints each name that is missing and exits 1 when there is one.
"""
import fnmatch
import os
import re
import sys

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FILE_SUFFIXES = ("cpp", "h", "py", "def", "y", "l", "brg", "binc", "dat", "cmake", "txt", "c", "sh",
                 "md")
CODE_SUFFIXES = (".cpp", ".h", ".y", ".l", ".def", ".py", ".brg", ".binc", ".cmake", ".sh", ".txt")
SKIPPED_DIRS = {".git", "build", "__pycache__"}
TOP_DIRS = sorted(d for d in os.listdir(HERE)
                  if os.path.isdir(os.path.join(HERE, d)) and d not in SKIPPED_DIRS
                  and not d.startswith("."))
PATH = re.compile(r"(?<![\w./-])((?:%s)/[\w.*+/-]*)" % "|".join(map(re.escape, TOP_DIRS)))
FILE_NAME = re.compile(r"(?<![\w./-])([\w+-]+\.(?:%s))(?![\w/])" % "|".join(FILE_SUFFIXES))
BACKTICKED = re.compile(r"`([^`]+)`")
IDENTIFIER = re.compile(r"^([A-Za-z_]\w*)(\(\))?$")
HEADING_FOLDER = re.compile(r"^#+ .*\((%s)/\)" % "|".join(map(re.escape, TOP_DIRS)))


def all_files():
    for root, dirs, names in os.walk(HERE):
        dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith(".")]
        for name in names:
            yield os.path.relpath(os.path.join(root, name), HERE)


FILES = sorted(all_files())
CODE_FILES = [f for f in FILES if f.endswith(CODE_SUFFIXES) or os.path.basename(f) == "CMakeLists.txt"]
_texts = {}


def text_of(path):
    if path not in _texts:
        with open(os.path.join(HERE, path), encoding="utf-8", errors="replace") as f:
            _texts[path] = f.read()
    return _texts[path]


def path_exists(path):
    path = path.rstrip(".")
    if any(part.isupper() for part in path.split("/")):
        return True  # a placeholder: tests/FOLDER, tests/FOLDER-SUFFIX
    if "*" in path:
        return any(fnmatch.fnmatch(f, path) for f in FILES)
    full = os.path.join(HERE, path)
    if os.path.exists(full):
        return True
    # A unit by its stem: `select/shapes-index` is shapes-index.cpp and .h.
    return any(f.startswith(path + ".") for f in FILES)


def is_code_name(name):
    """A name of the code rather than a word: an underscore or a capital inside it."""
    if name.startswith("__") or name.upper() == name:
        return False  # generated symbols and constants: __tmp, __pa_0, I_MOV16
    return "_" in name.strip("_") or re.search(r"[a-z][A-Z]", name) is not None


def places_named(context):
    """The paths and folders a table row or parenthesis names."""
    return [p.rstrip(".") for p in PATH.findall(context)]


def in_places(name, places, call):
    pattern = re.compile(r"\b%s\b%s" % (re.escape(name), r"\s*\(" if call else ""))
    candidates = [f for f in CODE_FILES
                  if not places or any(f == p or f.startswith(p.rstrip("/") + "/")
                                       or f.startswith(p + ".") for p in places)]
    return any(pattern.search(text_of(f)) for f in candidates)


def parenthesis_around(line, at):
    """The text of the innermost parentheses of line around position at, or the line."""
    depth, start = 0, None
    for i in range(at - 1, -1, -1):
        if line[i] == ")":
            depth += 1
        elif line[i] == "(":
            if depth == 0:
                start = i
                break
            depth -= 1
    if start is None:
        return ""
    depth = 0
    for i in range(at, len(line)):
        if line[i] == "(":
            depth += 1
        elif line[i] == ")":
            if depth == 0:
                return line[start:i + 1]
            depth -= 1
    return line[start:]


def check(document):
    missing = []
    lines = open(document, encoding="utf-8").read().splitlines()
    fenced = False
    heading_folder = None
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            continue
        where = f"{os.path.relpath(document, HERE)}:{number}"
        if line.startswith("#"):
            match = HEADING_FOLDER.match(line)
            heading_folder = match.group(1) if match else None
            continue
        row = line.startswith("|")
        row_places = places_named(line) if row else []
        for path in places_named(line):
            if not path_exists(path):
                missing.append(f"{where}: no file or folder {path}")
        # A row's folder cell (`support/`, `object/`) places its bare file names.
        row_folders = [p for p in row_places if p.endswith("/")]
        folders = row_folders or ([heading_folder + "/"] if row and heading_folder else [])
        for match in FILE_NAME.finditer(line):
            name = match.group(1)
            if any(name in p for p in PATH.findall(line)):
                continue
            found = [f for f in FILES if os.path.basename(f) == name]
            if folders:
                found = [f for f in found if any(f.startswith(d) for d in folders)]
            elif not found:
                # A file the build writes (gen18-actions.cpp) is named by the code that writes it.
                found = [f for f in CODE_FILES if name in text_of(f)]
            if not found:
                where_said = f" in {', '.join(folders)}" if folders else ""
                missing.append(f"{where}: no file {name}{where_said}")
        for match in BACKTICKED.finditer(line):
            ident = IDENTIFIER.match(match.group(1))
            if not ident or not is_code_name(ident.group(1)):
                continue
            name, call = ident.group(1), bool(ident.group(2))
            places = row_places if row else places_named(parenthesis_around(line, match.start()))
            if not in_places(name, places, call):
                where_said = f" in {', '.join(places)}" if places else ""
                missing.append(f"{where}: no code name {name}{where_said}")
    return missing


def main(argv):
    documents = argv or [os.path.join(HERE, "docs", "design.md")]
    missing = []
    for document in documents:
        missing += check(document)
    for line in missing:
        print(line)
    print(f"{len(missing)} names missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
