"""Runs a table generator on its real data and on copies with one fault
each: the real data must give a table, every fault exit status 1 with its
message. Shared by the generators' tests."""
import contextlib
import io
import os
import tempfile


def _run(main, argv):
    err = io.StringIO()
    with contextlib.redirect_stderr(err):
        rc = main(argv)
    return rc, err.getvalue()


def check(main, arguments, data_path, faults):
    """main is the generator's; arguments(data, out) its argument vector.
    faults: (what is wrong, text to replace, replacement, message expected).
    Prints each failure and returns how many there were."""
    text = open(data_path, encoding='ascii').read()
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, 'out.cpp')
        rc, err = _run(main, arguments(data_path, out))
        if rc != 0 or not os.path.getsize(out):
            print('real rows refused:', err)
            failures += 1
        for what, old, new, message in faults:
            if old not in text:
                print(f'{what}: fixture text not found')
                failures += 1
                continue
            bad = os.path.join(tmp, 'bad.dat')
            with open(bad, 'w', encoding='ascii') as f:
                f.write(text.replace(old, new))
            rc, err = _run(main, arguments(bad, out))
            if rc != 1 or message not in err:
                print(f'{what}: exit {rc}, {err.strip()!r}')
                failures += 1
    return failures
