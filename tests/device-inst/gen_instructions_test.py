#!/usr/bin/env python3
"""The instruction-row generator accepts the real rows and refuses rows that
break the table's rules. Usage: gen_instructions_test.py <generator> <rows>"""
import importlib.util
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generator_faults  # noqa: E402

generator, rows_path = sys.argv[1], sys.argv[2]
spec = importlib.util.spec_from_file_location('gen_instructions', generator)
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)


# (what is wrong, text to replace, replacement, message expected)
faults = [
    ('two rows tie on one word',
     '1110 1000 11kk kkkk  1:k5-0', '1110 1000 ffkk kkkk  1:f7-6 2:k5-0',
     'match one word'),
    ('field bit of no operand', '0010 01da ffff ffff  1:f7-0 2:d9 3:a8',
     '0010 01da ffff ffff  1:f7-0 2:d9', 'field bits without operand'),
    ('field of the wrong letter', '1110 1110 00ff kkkk  1:f5-4 2:k3-0',
     '1110 1110 00ff kkkk  1:f5-3 2:k2-0', 'is not f'),
    ('word of the wrong width', '  4 ADDWF        0001 11df ffff ',
     '  4 ADDWF        0001 11df fffff ', 'bits'),
    ('types out of order', 'XORLW', 'AXORLW', 'order of the mnemonics'),
    ('relocation of a missing operand', '0000 1111 kkkk kkkk  1:k7-0 r1=10',
     '0000 1111 kkkk kkkk  1:k7-0 r1=10 r3=10', 'relocation of missing operand'),
    ('unknown item', '1:z6-0 2:w2 w2=2 ext', '1:z6-0 2:w2 w2=2 extended', 'unknown'),
]

failures = generator_faults.check(gen.main, lambda data, out: ['gen_instructions.py', data, out],
                                  rows_path, faults)
sys.exit(1 if failures else 0)
