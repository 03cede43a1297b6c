#!/usr/bin/env python3
"""Which source units of the compilers tie one another in circles.

    module_circles.py [--by include|calls|both] [--build-dir DIR] [--min N] [--edges] [--check N]
                      [--design DOCUMENT]

A unit is a source file and its header taken as one (`translate/trnarith.cpp`
and `translate/trnarith.h` are `translate/trnarith`; a flex or byacc source
is the unit of what it generates). By include, a unit uses another when one
of its files includes one of the other's headers with `#include "..."`. By
calls, a unit uses another when its object refers to a symbol (a function or
a variable) that the other's object defines; the objects are read with `nm`
from the release build (korvash-extended's libraries, prelvash and
gen_matcher). A circle is a strongly connected component of the units: each
is printed with its size and members, the largest first, then the largest
size per kind, and every use of a unit in a folder later in FOLDER_ORDER; with
--edges, each member's uses inside its circle. With --check N the exit status
is 1 when a circle has more than N units or a use goes against the order.
With --design, also every file and function the document names must exist
where it says (tools/design_names.py), or the exit status is 1.
"""
import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import design_names  # noqa: E402

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The folders of the programs' own sources; tests are not units of them.
SOURCE_FOLDERS = ("codegen", "device", "driver", "frontend", "ir", "object", "optimise", "options",
                  "platform", "preprocessor", "select", "shell", "support", "translate", "treeopt",
                  "tools/gen_matcher")
SOURCE_SUFFIXES = (".cpp", ".h", ".y", ".l", ".def")
# The compilers' folders from the bottom up: a unit uses units of its own
# folder and of the folders before it (docs/design.md lists their roles).
FOLDER_ORDER = ("platform", "support", "device", "options", "preprocessor", "frontend", "ir",
                "translate", "treeopt", "codegen", "select", "optimise", "object", "driver", "shell")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Objects of the traditional libraries are the same sources built again.
SKIPPED_OBJECT_DIRS = ("_traditional.dir", "korvash-traditional.dir", "/tests/", "/_deps/")


def unit_of(path):
    """The unit of a source path relative to the project: its path without suffix."""
    return os.path.splitext(path)[0]


def source_files():
    for folder in SOURCE_FOLDERS:
        for root, _, names in os.walk(os.path.join(HERE, folder)):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(root, name), HERE)


def include_graph():
    units = set()
    edges = defaultdict(set)
    files = list(source_files())
    known = {unit_of(f) for f in files}
    for path in files:
        unit = unit_of(path)
        units.add(unit)
        with open(os.path.join(HERE, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            # Includes name project paths; a bare name is beside the file.
            candidates = (included, os.path.join(os.path.dirname(path), included))
            for candidate in candidates:
                target = unit_of(os.path.normpath(candidate))
                if target in known:
                    if target != unit:
                        edges[unit].add(target)
                    break
    return units, edges


def object_files(build_dir):
    for root, _, names in os.walk(build_dir):
        for name in names:
            path = os.path.join(root, name)
            if name.endswith(".o") and not any(s in path for s in SKIPPED_OBJECT_DIRS):
                yield path


def object_unit(path, build_dir):
    """The source unit an object was built from, by CMake's object path."""
    relative = os.path.relpath(path, build_dir)
    folder = relative.split("/CMakeFiles/")[0]
    source = os.path.basename(path)[:-2]  # drop ".o"
    for candidate in (os.path.join(folder, source), os.path.join(folder, os.path.basename(source))):
        if os.path.exists(os.path.join(HERE, candidate)):
            return unit_of(candidate)
    # Generated sources (a scanner or parser) belong to their grammar's unit.
    stem = unit_of(os.path.join(folder, os.path.basename(source)))
    for suffix in (".y", ".l"):
        for generated in (stem, stem.replace(".tab", ""), stem.replace(".yy", "")):
            if os.path.exists(os.path.join(HERE, generated + suffix)):
                return generated
    # A generated source of its own (the matcher's labeller and actions).
    if "/CMakeFiles/" in relative and not os.path.exists(os.path.join(HERE, folder)):
        return None
    generated = os.path.join(build_dir, folder, source)
    return stem if os.path.exists(generated) else None


def calls_graph(build_dir):
    defined = defaultdict(list)
    refers = defaultdict(set)
    units = set()
    for path in object_files(build_dir):
        unit = object_unit(path, build_dir)
        if unit is None:
            continue  # left in the build tree by a source that is gone
        units.add(unit)
        listing = subprocess.run(["nm", "--defined-only", "-g", path], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True).stdout
        for line in listing.splitlines():
            fields = line.split()
            if len(fields) == 3 and fields[1] not in "VvWwu":
                defined[fields[2]].append(unit)
        undefined = subprocess.run(["nm", "--undefined-only", path], stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True).stdout
        for line in undefined.splitlines():
            fields = line.split()
            if fields:
                refers[unit].add(fields[-1])
    edges = defaultdict(set)
    for unit, symbols in refers.items():
        for symbol in symbols:
            definers = defined.get(symbol)
            if not definers:
                continue
            # Programs of their own (prelvash, gen_matcher) define names the
            # compilers define too; a unit links with its own folder's.
            same_folder = [d for d in definers if os.path.dirname(d) == os.path.dirname(unit)]
            target = (same_folder or definers)[0]
            if target != unit:
                edges[unit].add(target)
    return units, edges


def components(units, edges):
    """Strongly connected components, without recursion."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for root in sorted(units):
        if root in index:
            continue
        walk = [(root, iter(sorted(edges.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while walk:
            node, successors = walk[-1]
            advanced = False
            for to in successors:
                if to not in index:
                    index[to] = low[to] = counter
                    counter += 1
                    stack.append(to)
                    on_stack.add(to)
                    walk.append((to, iter(sorted(edges.get(to, ())))))
                    advanced = True
                    break
                if to in on_stack:
                    low[node] = min(low[node], index[to])
            if advanced:
                continue
            walk.pop()
            if walk:
                low[walk[-1][0]] = min(low[walk[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def against_order(edges):
    """Each use of a unit in a folder after the user's own in FOLDER_ORDER."""
    uses = []
    for unit in sorted(edges):
        folder = unit.split("/")[0]
        if folder not in FOLDER_ORDER:
            continue
        for target in sorted(edges[unit]):
            other = target.split("/")[0]
            if other in FOLDER_ORDER and FOLDER_ORDER.index(other) > FOLDER_ORDER.index(folder):
                uses.append(f"{unit} -> {target}")
    return uses


def report(kind, units, edges, minimum, out, show_edges=False):
    """Prints the circles and the uses against the folder order; returns the
    largest circle's size and the number of those uses."""
    every = components(units, edges)
    circles = sorted((c for c in every if len(c) >= minimum), key=lambda c: (-len(c), c))
    out.write(f"by {kind}: {len(units)} units, {len(circles)} circles of {minimum} units or more\n")
    for circle in circles:
        folders = sorted({os.path.dirname(u) for u in circle})
        out.write(f"  {len(circle)} units in {len(folders)} folders ({', '.join(folders)}):\n")
        out.write("    " + " ".join(circle) + "\n")
        if show_edges:
            members = set(circle)
            for unit in circle:
                inside = sorted(members & edges.get(unit, set()))
                out.write(f"      {unit} -> {' '.join(inside)}\n")
    largest = max(len(c) for c in every) if every else 1
    out.write(f"by {kind}: largest circle {largest} units\n")
    uses = against_order(edges)
    for use in uses:
        out.write(f"  against the folder order: {use}\n")
    out.write(f"by {kind}: {len(uses)} uses against the folder order\n")
    return largest, len(uses)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--by", choices=("include", "calls", "both"), default="both")
    parser.add_argument("--build-dir", default=os.path.join(HERE, "build", "release"))
    parser.add_argument("--min", type=int, default=2, help="smallest circle printed (default 2)")
    parser.add_argument("--edges", action="store_true", help="print each member's uses within its circle")
    parser.add_argument("--check", type=int, metavar="N",
                        help="exit 1 when a circle has more than N units or a use goes against the folder order")
    parser.add_argument("--design", metavar="DOCUMENT",
                        help="also check the files and functions the document names")
    args = parser.parse_args(argv)
    named_missing = []
    if args.design:
        named_missing = design_names.check(os.path.abspath(args.design))
        for line in named_missing:
            print(line)
        print(f"{args.design}: {len(named_missing)} names missing")
    results = []
    if args.by in ("include", "both"):
        results.append(report("include", *include_graph(), args.min, sys.stdout, args.edges))
    if args.by in ("calls", "both"):
        results.append(report("calls", *calls_graph(os.path.abspath(args.build_dir)), args.min, sys.stdout,
                              args.edges))
    if args.check is not None and any(largest > args.check or uses for largest, uses in results):
        return 1
    if named_missing:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
