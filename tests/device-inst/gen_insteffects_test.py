#!/usr/bin/env python3
"""The effects generator accepts the real rows and refuses rows that the
encodings contradict or that break the table's own rules.
Usage: gen_insteffects_test.py <generator> <instructions.dat> <insteffects.dat>"""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generator_faults  # noqa: E402

generator, instructions_path, effects_path = sys.argv[1], sys.argv[2], sys.argv[3]
spec = importlib.util.spec_from_file_location('gen_insteffects', generator)
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)


# (what is wrong, text to replace, replacement, message expected)
faults = [
    ('an instruction without effects', 'NOP          -       -              -               next\n', '',
     'no effects of NOP'),
    ('effects of no instruction of the core', 'WORD2        -',
     'LCALL        -       -              -               call\nWORD2        -', 'no instruction of core 4'),
    ('a row twice', 'WORD2        -', 'NOP          -       -              -               next\nWORD2        -',
     'NOP twice'),
    ('a result without a d bit', 'SETF         write', 'SETF         result', 'with a d bit'),
    ('a d bit without a result', 'SWAPF        result', 'SWAPF        update', 'with a d bit'),
    ('a file use without a field', 'DAW          -', 'DAW          read', 'file-register field'),
    ('a file register without its use', 'TSTFSZ       read    -              -               skip',
     'TSTFSZ       -       -              -               skip', 'file-register field'),
    ('a bit number of no bit', 'BSF          update', 'BSF          write', 'a bit number'),
    ('an FSR without its operand', 'ADDULNK      -       FSR2,STACK', 'ADDULNK      -       FSR,STACK',
     'FSR operand'),
    ('an FSR operand unused', 'LFSR         -       -              FSR', 'LFSR         -       -              FSR2',
     'FSR operand'),
    ('a frame offset of no frame read', 'MOVSF        -       FRAME', 'MOVSF        -       FSR2',
     'frame offset'),
    ('a destination without its second word', 'MOVWF        write   W              -               next',
     'MOVWF        write   W              -               next     to=file', 'second word'),
    ('a second word without its destination', 'next     to=frame', 'next', 'second word'),
    ('a fast effect without an s bit', 'RCALL        -       STACK          STACK           call',
     'RCALL        -       STACK          STACK           call     fast=save', 'with an s bit'),
    ('a branch that tests no flag', 'BOV          -       OV', 'BOV          -       -', 'a branch'),
    ('a skip without a file register', 'NOP          -       -              -               next',
     'NOP          -       -              -               skip', 'a skip'),
    ('W written beside the d bit', 'COMF         result  -              Z,N', 'COMF         result  -              W,Z,N',
     'the d bit'),
    ('an unknown register', 'LOG          -       W ', 'LOG          -       WW ', 'unknown register'),
    ('a register twice', 'MOVWF        write   W ', 'MOVWF        write   W,W ', 'twice'),
    ('an unknown flow', 'PAUSE        -       -              -               next',
     'PAUSE        -       -              -               wait', 'unknown flow'),
    ('an unknown attribute', 'next     to=frame', 'next     to=frame,file', 'unknown attribute'),
    ('a short row', 'CLRWDT       -       -              -               next', 'CLRWDT       -       -',
     'short row'),
]

failures = generator_faults.check(
    gen.main, lambda data, out: ['gen_insteffects.py', instructions_path, data, out], effects_path, faults)
sys.exit(1 if failures else 0)
