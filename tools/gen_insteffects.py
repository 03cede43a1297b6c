#!/usr/bin/env python3
"""Turns the instruction effects (device/insteffects.dat) into a C++ table.

Usage: gen_insteffects.py <instructions.dat> <insteffects.dat> <output.cpp>

Each row of the effects joins the encoding of its instruction in core 4's
rows of instructions.dat, which gives where each operand lies. The generator
refuses effects that the encoding contradicts: an instruction of core 4
without a row or a row of no instruction of core 4, a result or copy without
a d bit (or a d bit without one), a file register the encoding has no field
for, a bit number of an instruction that neither tests nor changes a bit, an
FSR named without an FSR operand, a second word's destination or an s bit's
effect the encoding lacks, a branch without an offset, a skip that reads
nothing.
"""
import importlib.util
import os
import sys

CORE = 4
TYPE_COUNT = 106

FILE_USES = {'-': 'FILE_USE_NONE', 'read': 'FILE_USE_READ', 'write': 'FILE_USE_WRITE',
             'update': 'FILE_USE_UPDATE', 'result': 'FILE_USE_RESULT', 'copy': 'FILE_USE_COPY'}
FLOWS = ('next', 'skip', 'branch', 'jump', 'call', 'return', 'halt', 'reset', 'trap')
RESOURCES = ('C', 'DC', 'Z', 'OV', 'N', 'W', 'BSR', 'PROD', 'TBLPTR', 'TABLAT', 'FSR', 'FSR2',
             'FRAME', 'STACK', 'PCLAT', 'PROGRAM')
FLAGS = {'C', 'DC', 'Z', 'OV', 'N'}
ATTRIBUTES = {'to=file': ('second', 'SECOND_WORD_FILE'), 'to=frame': ('second', 'SECOND_WORD_FRAME'),
              'fast=save': ('fast', 'FAST_SAVE'), 'fast=restore': ('fast', 'FAST_RESTORE')}
# Operand letters of the encoding and the field of effect_operands they fill;
# an f of two bits numbers an FSR.
OPERAND_FIELDS = (('file', 'f'), ('dest', 'd'), ('access', 'a'), ('bit', 'b'), ('fsr', 'f'),
                  ('literal', 'k'), ('offset', 'n'), ('fast', 's'), ('frame', 'z'))


class DataError(Exception):
    pass


def load_instruction_rows(path):
    """The rows of core 4 by mnemonic, parsed by the instruction generator."""
    here = os.path.dirname(os.path.abspath(__file__))
    sys.dont_write_bytecode = True  # nothing written into the source tree
    spec = importlib.util.spec_from_file_location('gen_instructions',
                                                  os.path.join(here, 'gen_instructions.py'))
    gen = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(gen)
    try:
        cores, names = gen.parse(path)
        gen.check(cores, names)
    except gen.DataError as e:
        raise DataError(str(e))
    for set_no, family, width, rows in cores:
        if set_no == CORE:
            return {r.name: r for r in rows}
    raise DataError(f'{path}: no core {CORE}')


class Effects:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.file = '-'
        self.reads = set()
        self.writes = set()
        self.flow = 'next'
        self.second = None
        self.fast = 'FAST_NONE'


def parse_resources(text, where):
    if text == '-':
        return set()
    items = text.split(',')
    for item in items:
        if item not in RESOURCES:
            raise DataError(f'{where}: unknown register {item!r}')
    if len(set(items)) != len(items):
        raise DataError(f'{where}: a register twice in {text!r}')
    return set(items)


def parse_effects(path):
    rows = {}
    with open(path, encoding='ascii') as f:
        for lineno, line in enumerate(f, 1):
            where = f'{path}:{lineno}'
            tokens = line.split('#', 1)[0].split()
            if not tokens:
                continue
            if len(tokens) < 5:
                raise DataError(f'{where}: short row')
            e = Effects(tokens[0], where)
            if e.name in rows:
                raise DataError(f'{where}: {e.name} twice')
            if tokens[1] not in FILE_USES:
                raise DataError(f'{where}: unknown file use {tokens[1]!r}')
            e.file = tokens[1]
            e.reads = parse_resources(tokens[2], where)
            e.writes = parse_resources(tokens[3], where)
            if tokens[4] not in FLOWS:
                raise DataError(f'{where}: unknown flow {tokens[4]!r}')
            e.flow = tokens[4]
            for attribute in tokens[5:]:
                if attribute not in ATTRIBUTES:
                    raise DataError(f'{where}: unknown attribute {attribute!r}')
                field, value = ATTRIBUTES[attribute]
                setattr(e, field, value)
            rows[e.name] = e
    return rows


def operand_layout(row):
    """Operand index of each field of effect_operands (-1 absent)."""
    layout = {field: -1 for field, _ in OPERAND_FIELDS}
    for n in range(3):
        letter = row.letter[n]
        if letter == 'f':
            layout['fsr' if row.bits[n] == 2 else 'file'] = n
            continue
        for field, field_letter in OPERAND_FIELDS:
            if field_letter == letter and field not in ('file', 'fsr'):
                layout[field] = n
    return layout


def second_word(e, row):
    if e.second:
        return e.second
    return 'SECOND_WORD_OPERAND' if row.word2_arg > 0 else 'SECOND_WORD_NONE'


def check(e, row):
    """Refuses effects that the encoding of the instruction contradicts."""
    where, layout = e.where, operand_layout(row)
    has = lambda field: layout[field] >= 0
    if (e.file in ('result', 'copy')) != has('dest'):
        raise DataError(f'{where}: {e.name}: a result or copy goes with a d bit')
    if (e.file != '-') != has('file'):
        raise DataError(f'{where}: {e.name}: a file use goes with a file-register field')
    if has('file') and row.bits[layout['file']] == 8 and not has('access'):
        raise DataError(f'{where}: {e.name}: an 8-bit file register without an access bit')
    if has('bit') and e.file not in ('read', 'update'):
        raise DataError(f'{where}: {e.name}: a bit number of no bit read or changed')
    if ('FSR' in e.reads | e.writes) != has('fsr'):
        raise DataError(f'{where}: {e.name}: FSR goes with an FSR operand')
    if has('frame') and 'FRAME' not in e.reads:
        raise DataError(f'{where}: {e.name}: a frame offset of no frame read')
    carried = row.word2_arg > 0 and row.letter[row.word2_arg - 1] == 'w'
    if bool(e.second) != carried:
        raise DataError(f'{where}: {e.name}: a destination goes with a second word that carries it')
    if (e.fast != 'FAST_NONE') != has('fast'):
        raise DataError(f'{where}: {e.name}: a fast effect goes with an s bit')
    if e.flow == 'branch' and not (has('offset') and e.reads & FLAGS):
        raise DataError(f'{where}: {e.name}: a branch has an offset and tests a flag')
    if e.flow == 'skip' and e.file == '-':
        raise DataError(f'{where}: {e.name}: a skip tests its file register')
    if e.file in ('result', 'copy') and 'W' in e.writes:
        raise DataError(f'{where}: {e.name}: the d bit says when W is written')


def join(names):
    if not names:
        return '0'
    return ' | '.join(f'EFFECT_{n}' for n in RESOURCES if n in names)


def emit(effects, rows, types, out):
    w = out.write
    w('// Generated from device/insteffects.dat and device/instructions.dat by\n'
      '// tools/gen_insteffects.py.\n')
    w('#include "device/insteffects.h"\n\n')
    w('extern const instruction_effects effects_table[INSTRUCTION_TYPE_COUNT + 1];\n')
    w('const instruction_effects effects_table[INSTRUCTION_TYPE_COUNT + 1] = {\n')
    for t in range(TYPE_COUNT + 1):
        name = types.get(t)
        if name is None:
            w(f'  {{0, 0, 0, FILE_USE_NONE, FLOW_NEXT, SECOND_WORD_NONE, FAST_NONE, '
              f'{{-1, -1, -1, -1, -1, -1, -1, -1, -1}}, false, false}},\n')
            continue
        e, row = effects[name], rows[name]
        layout = operand_layout(row)
        operands = ', '.join(str(layout[field]) for field, _ in OPERAND_FIELDS)
        full = 'true' if layout['file'] >= 0 and row.bits[layout['file']] == 12 else 'false'
        w(f'  {{{name}, {join(e.reads)}, {join(e.writes)}, {FILE_USES[e.file]}, '
          f'FLOW_{e.flow.upper()}, {second_word(e, row)}, {e.fast}, {{{operands}}}, {full}, '
          f'{"true" if row.extended else "false"}}},\n')
    w('};\n')


def main(argv):
    if len(argv) != 4:
        sys.stderr.write('usage: gen_insteffects.py <instructions.dat> <insteffects.dat> <output.cpp>\n')
        return 2
    try:
        rows = load_instruction_rows(argv[1])
        effects = parse_effects(argv[2])
        for name in rows:
            if name not in effects:
                raise DataError(f'{argv[2]}: no effects of {name}')
        for name, e in effects.items():
            if name not in rows:
                raise DataError(f'{e.where}: {name} is no instruction of core {CORE}')
            check(e, rows[name])
    except (DataError, ValueError) as e:
        sys.stderr.write(f'gen_insteffects: {e}\n')
        return 1
    types = {row.type: name for name, row in rows.items()}
    with open(argv[3], 'w', encoding='ascii') as out:
        emit(effects, rows, types, out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
