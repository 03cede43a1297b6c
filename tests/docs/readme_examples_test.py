#!/usr/bin/env python3
"""Runs every example of a Markdown document as written.

An example is a fenced block whose info string is `c FILE.c`; the `sh` blocks
after it, up to the next example, hold its commands (`$ COMMAND`) and what
each prints (the lines below it, `...` standing for lines left out). Each
example runs in a fresh directory holding its file, where `run.sh` and
`build` are links to the repository's own (SOURCE_DIR): the commands run
exactly as the document prints them, the real `./run.sh` (set-up, build,
compile) among them. Before the first example run.sh runs once, so that a
build it has to do is not taken for an example's output. The checks:

- a command prints exactly what is shown (standard output and standard
  error, a command shown without output prints nothing), each `...` line
  standing for any number of lines, after absolute paths are cut to their
  file name (`/home/me/x.c` and `/tmp/.../x.c` are both `x.c`);
- `$ echo $?` shows the status of the command before it;
- a compilation (a command that names a `.c` file) that succeeds leaves an
  object with the target's COFF magic, one that fails leaves none, shows the
  number of at least one message, and prints every message number shown.

Usage: readme_examples_test.py DOCUMENT SOURCE_DIR
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile

COFF_MAGIC = b"\x34\x12"
FENCE = re.compile(r"^```(\S*)\s*(\S*)\s*$")
ABSOLUTE_PATH = re.compile(r"(?<![\w.])/(?:[^\s/:']+/)+([^\s/:']+)")
MESSAGE_NUMBER = re.compile(r"(?:Error|Warning|Message|Fatal) ?\[(\d+)\]")


def examples(text):
    """[(file name, source, [(command, [shown line, ...]), ...])], in order."""
    found = []
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if not fence or not fence.group(1):
            i += 1
            continue
        kind, name = fence.group(1), fence.group(2)
        body = []
        i += 1
        while i < len(lines) and not lines[i].startswith("```"):
            body.append(lines[i])
            i += 1
        i += 1
        if kind == "c":
            if not name.endswith(".c"):
                sys.exit(f"a c block without a file name: ```{kind} {name}")
            found.append((name, "\n".join(body) + "\n", []))
        elif kind == "sh":
            if not found:
                sys.exit("commands before any example")
            for line in body:
                if line.startswith("$ "):
                    found[-1][2].append((line[2:], []))
                elif found[-1][2]:
                    found[-1][2][-1][1].append(line)
                else:
                    sys.exit(f"output before any command: {line}")
    return found


def normal(line):
    return ABSOLUTE_PATH.sub(r"\1", line.rstrip())


def prints_as_shown(shown, actual):
    """Whether the printed lines are the shown ones, a "..." line standing for any run."""
    if not shown:
        return not actual
    if shown[0].strip() == "...":
        return any(prints_as_shown(shown[1:], actual[b:]) for b in range(len(actual) + 1))
    return bool(actual) and normal(actual[0]) == normal(shown[0]) \
        and prints_as_shown(shown[1:], actual[1:])


def object_of(words):
    for word in words:
        if word.startswith("-fo="):
            return word[4:]
    sources = [w for w in words if w.endswith(".c")]
    return os.path.splitext(os.path.basename(sources[0]))[0] + ".o" if sources else None


def run_example(name, source, commands, source_dir):
    failures = []
    if not commands:
        return [f"{name}: no commands"]
    with tempfile.TemporaryDirectory(prefix="readme-") as work:
        with open(os.path.join(work, name), "w") as f:
            f.write(source)
        for linked in ("run.sh", "build"):
            os.symlink(os.path.join(source_dir, linked), os.path.join(work, linked))
        status = None
        for command, shown in commands:
            where = f"{name}: $ {command}"
            if command == "echo $?":
                if [s.strip() for s in shown] != [str(status)]:
                    failures.append(f"{where}: shown {shown}, status {status}")
                continue
            words = shlex.split(command)
            result = subprocess.run(command, shell=True, cwd=work, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True, errors="replace",
                                    timeout=600)
            status = result.returncode
            output = result.stdout.splitlines()
            if not prints_as_shown(shown, output):
                failures.append(f"{where}: prints\n"
                                + "".join(f"    | {line}\n" for line in output)
                                + "  where the document shows\n"
                                + "".join(f"    | {line}\n" for line in shown))
            target = object_of(words)
            if target is None or any(w.startswith("--help") for w in words):
                continue
            made = os.path.join(work, target)
            numbers = {n for line in shown for n in MESSAGE_NUMBER.findall(line)}
            printed = {n for line in output for n in MESSAGE_NUMBER.findall(line)}
            if not numbers <= printed:
                failures.append(f"{where}: messages {sorted(numbers - printed)} not printed")
            if status == 0:
                if not os.path.exists(made) or open(made, "rb").read(2) != COFF_MAGIC:
                    failures.append(f"{where}: status 0 but no object {target}")
            else:
                if os.path.exists(made):
                    failures.append(f"{where}: status {status} but an object {target}")
                if not numbers:
                    failures.append(f"{where}: fails (status {status}) without a message shown")
    return failures


def main():
    document, source_dir = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(document) as f:
        text = f.read()
    found = examples(text)
    # A parser that missed a block would pass it unrun.
    fences = len(re.findall(r"^```c\b", text, re.M))
    if not found or len(found) != fences:
        sys.exit(f"{document}: {len(found)} examples read of {fences} c blocks")
    # The build run.sh does when the programs are not up to date yet.
    subprocess.run([os.path.join(source_dir, "run.sh")], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=3600)
    failures = []
    for name, source, commands in found:
        failures += run_example(name, source, commands, source_dir)
    for failure in failures:
        print("FAIL", failure)
    print(f"{len(found)} examples, {sum(len(c) for _, _, c in found)} commands, "
          f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
