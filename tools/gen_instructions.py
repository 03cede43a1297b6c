#!/usr/bin/env python3
"""Turns the instruction-set rows (device/instructions.dat) into C++ tables.

Usage: gen_instructions.py <instructions.dat> <output.cpp>

The rows of each core are emitted ordered by the number of fixed bits, most
first, so that the first matching row is the one that decodes a word. The
generator refuses rows that break the table's own rules: a field bit outside
its operand, an operand out of its word, two rows that can match one word with
the same number of fixed bits, type numbers out of alphabetical order.
"""
import re
import sys

TYPE_COUNT = 106
OPERAND_RE = re.compile(r'^([123]):(?:(w2)|([a-z])(\d+)(?:-(\d+))?)$')
ATTR_RE = re.compile(r'^(r[123w]|w2)=(-?\d+)$')


class DataError(Exception):
    pass


class Row:
    def __init__(self, type_no, name, width):
        self.type = type_no
        self.name = name
        self.width = width
        self.mask = 0
        self.pattern = 0
        self.letter = ['\0'] * 3     # field letter, 'w' second word only
        self.lo = [0] * 3
        self.bits = [0] * 3
        self.reloc = [-1] * 3
        self.reloc_w2 = -1
        self.word2_arg = -1
        self.extended = 0
        self.order = 0

    @property
    def fixed(self):
        return bin(self.mask).count('1')


def parse_row(tokens, width, where):
    if len(tokens) < 3:
        raise DataError(f'{where}: short row')
    row = Row(int(tokens[0]), tokens[1], width)
    rest = tokens[2:]
    bits = ''
    while len(bits) < width:
        if not rest:
            raise DataError(f'{where}: word shorter than {width} bits')
        group = rest.pop(0)
        if not re.fullmatch(r'[01a-z-]+', group):
            raise DataError(f'{where}: bad word group {group!r}')
        bits += group
    if len(bits) != width:
        raise DataError(f'{where}: word of {len(bits)} bits, core has {width}')
    letter_at = {}
    for pos, ch in enumerate(bits):
        bit = width - 1 - pos
        if ch in '01':
            row.mask |= 1 << bit
            row.pattern |= int(ch) << bit
        elif ch != '-':
            letter_at[bit] = ch
    covered = set()
    for tok in rest:
        m = OPERAND_RE.match(tok)
        if m:
            n = int(m.group(1)) - 1
            if row.letter[n] != '\0':
                raise DataError(f'{where}: operand {n + 1} twice')
            if m.group(2):
                row.letter[n] = 'w'
                continue
            letter, hi = m.group(3), int(m.group(4))
            lo = int(m.group(5)) if m.group(5) else hi
            if lo > hi or hi >= width:
                raise DataError(f'{where}: bad field {tok}')
            for bit in range(lo, hi + 1):
                if letter_at.get(bit) != letter:
                    raise DataError(f'{where}: bit {bit} of {tok} is not {letter}')
                covered.add(bit)
            row.letter[n], row.lo[n], row.bits[n] = letter, lo, hi - lo + 1
            continue
        if tok == 'ext':
            row.extended = 1
            continue
        m = ATTR_RE.match(tok)
        if not m:
            raise DataError(f'{where}: unknown item {tok!r}')
        key, value = m.group(1), int(m.group(2))
        if key == 'w2':
            row.word2_arg = value
        elif key == 'rw':
            row.reloc_w2 = value
        else:
            row.reloc[int(key[1]) - 1] = value
    if covered != set(letter_at):
        raise DataError(f'{where}: field bits without operand')
    for n in range(3):
        if row.reloc[n] != -1 and row.letter[n] == '\0':
            raise DataError(f'{where}: relocation of missing operand {n + 1}')
    present = [c != '\0' for c in row.letter]
    if present != sorted(present, reverse=True):
        raise DataError(f'{where}: operands not numbered from one')
    if row.word2_arg > 0:
        if row.letter[row.word2_arg - 1] == '\0':
            raise DataError(f'{where}: second word carries a missing operand')
    elif row.reloc_w2 != -1:
        raise DataError(f'{where}: second-word relocation without second word')
    return row


def parse(path):
    cores = []        # [set, family, width, rows]
    names = {}
    with open(path, encoding='ascii') as f:
        for lineno, line in enumerate(f, 1):
            where = f'{path}:{lineno}'
            tokens = line.split('#', 1)[0].split()
            if not tokens:
                continue
            if tokens[0] == 'core':
                if len(tokens) != 4:
                    raise DataError(f'{where}: bad core line')
                cores.append([int(tokens[1]), tokens[2], int(tokens[3]), []])
            elif tokens[0] == 'name':
                if len(tokens) != 3:
                    raise DataError(f'{where}: bad name line')
                add_name(names, int(tokens[1]), tokens[2], where)
            else:
                if not cores:
                    raise DataError(f'{where}: row before any core')
                row = parse_row(tokens, cores[-1][2], where)
                add_name(names, row.type, row.name, where)
                if any(r.type == row.type for r in cores[-1][3]):
                    raise DataError(f'{where}: type {row.type} twice in core')
                row.order = len(cores[-1][3])
                cores[-1][3].append(row)
    return cores, names


def add_name(names, type_no, name, where):
    if not 1 <= type_no <= TYPE_COUNT:
        raise DataError(f'{where}: type {type_no} out of range')
    if names.setdefault(type_no, name) != name:
        raise DataError(f'{where}: type {type_no} is {names[type_no]}, not {name}')


def check(cores, names):
    missing = [t for t in range(1, TYPE_COUNT + 1) if t not in names]
    if missing:
        raise DataError(f'types without a name: {missing}')
    core_names = [names[t] for t in range(1, TYPE_COUNT - 1)]
    if core_names != sorted(core_names):
        raise DataError('type numbers do not follow the order of the mnemonics')
    if len(set(names.values())) != TYPE_COUNT:
        raise DataError('a mnemonic has two type numbers')
    if sorted(c[0] for c in cores) != [1, 2, 3, 4]:
        raise DataError('need exactly the cores 1 to 4')
    for set_no, family, width, rows in cores:
        for i, a in enumerate(rows):
            for b in rows[i + 1:]:
                both = a.mask & b.mask
                if (a.pattern ^ b.pattern) & both == 0 and a.fixed == b.fixed:
                    raise DataError(f'{family}: {a.name} and {b.name} match one '
                                    'word with as many fixed bits')


def c_char(ch):
    return "'\\0'" if ch == '\0' else f"'{ch}'"


def emit(cores, names, out):
    w = out.write
    w('// Generated from device/instructions.dat by tools/gen_instructions.py.\n')
    w('#include "device/teshinst_rows.h"\n\n')
    for t in range(1, TYPE_COUNT + 1):
        w(f'static_assert({names[t]} == {t}, "instruction type {names[t]}");\n')
    w('\nconst char *const teshinst_names[INSTRUCTION_TYPE_COUNT + 1] = {\n  nullptr,\n')
    for t in range(1, TYPE_COUNT + 1):
        w(f'  "{names[t]}",\n')
    w('};\n')
    for set_no, family, width, rows in sorted(cores):
        ordered = sorted(rows, key=lambda r: (-r.fixed, r.order))
        w(f'\nstatic const teshinst_row s_rows_{family}[{len(ordered)}] = {{\n')
        for r in ordered:
            letters = ', '.join(c_char(c) for c in r.letter)
            w(f'  {{"{r.name}", {r.type}, 0x{r.mask:04X}, 0x{r.pattern:04X}, '
              f'{r.fixed}, {{{letters}}}, {{{", ".join(map(str, r.lo))}}}, '
              f'{{{", ".join(map(str, r.bits))}}}, '
              f'{{{", ".join(map(str, r.reloc))}}}, {r.reloc_w2}, '
              f'{r.word2_arg}, {r.extended}}},\n')
        w('};\n')
        index = [-1] * (TYPE_COUNT + 1)
        for i, r in enumerate(ordered):
            index[r.type] = i
        w(f'\nconst teshinst_core teshinst_core_{family} = {{\n')
        w(f'  "{family}", {set_no}, 0x{(1 << width) - 1:04X}, s_rows_{family}, '
          f'{len(ordered)},\n  {{')
        for i, v in enumerate(index):
            w(('\n   ' if i % 16 == 0 else ' ') + f'{v},')
        w('\n  },\n};\n')


def main(argv):
    if len(argv) != 3:
        sys.stderr.write('usage: gen_instructions.py <instructions.dat> <output.cpp>\n')
        return 2
    try:
        cores, names = parse(argv[1])
        check(cores, names)
    except (DataError, ValueError) as e:
        sys.stderr.write(f'gen_instructions: {e}\n')
        return 1
    with open(argv[2], 'w', encoding='ascii') as out:
        emit(cores, names, out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
