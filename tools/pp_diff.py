#!/usr/bin/env python3
"""Differential check of prelvash against the host's C preprocessor.

Generates random preprocessor sources from a grammar of directives, macro
definitions and calls, runs each through prelvash and through the host's
`cpp`, and compares the two outputs as sequences of C tokens (white space and
line breaks between tokens ignored). Many sources go through one process of
each preprocessor: they are concatenated, each followed by a marker line and
the #undef of every name the generator uses; a source whose tokens differ is
run again alone, so a fault of one source cannot blame its neighbours.

The dialect's documented departures from C are listed in DIALECT below, each
with what the generator or the comparison does about it. Faults of prelvash
that are known and not mended yet are listed in KNOWN_FAULTS: each entry either
keeps the generator away from the construct (so the rest of the check stays
meaningful) or names a normalisation of both token sequences under which the
difference disappears; a source that differs only in that way is counted under
the fault's name instead of failing the check.

    pp_diff.py --prelvash build/san/bin/prelvash [--seed N] [--count N]
               [--batch N] [--keep DIR] [--strict] [--show N]

Exit status 0 when every source agrees (up to the listed known faults) and the
host refused at most 2% of them.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

# ---------------------------------------------------------------------------
# The dialect's documented rules that differ from the host's C preprocessor,
# and what the check does about each one.
DIALECT = {
    'pragma-expanded':
        '#pragma lines reach the output with their macros expanded; cpp leaves '
        'unknown pragmas alone. The generator writes pragma lines of names that '
        'are never macros, so both must copy them unchanged.',
    'predefined-names':
        'The compilers predefine __ZELTCORE, the device name and the memory model; '
        'cpp gets the same names with -D. cpp\'s own predefined names '
        '(__STDC_VERSION__, __GNUC__, ...) are removed with -undef or never used; '
        '__DATE__ and __TIME__ are not used (the two runs may straddle a second).',
    'messages':
        'Diagnostics have the dialect\'s numbers and texts; only the outputs of '
        'valid sources are compared, and a source that either side refuses is a '
        'difference.',
    'string-literals-in-arguments':
        'Macro arguments are collected without recognising string and character '
        'literals, so a comma or parenthesis inside one splits the argument. '
        'The generator puts neither inside literals.',
    'arguments-over-count':
        'Extra arguments are kept in the last argument instead of being refused. '
        'The generator calls every macro with its own number of arguments.',
    'define-name-then-character':
        'An object-like macro\'s name must be followed by a blank, a tab or the '
        'end of the line (else 1039). The generator always writes a blank.',
    'directive-name-prefix':
        'A directive name is matched as a prefix (#ifdefX is #ifdef X). The '
        'generator always separates the directive name from what follows.',
    'skipped-conditions-evaluated':
        'The conditions of #if and #elif are evaluated (with diagnostics) also in '
        'skipped groups and after a taken group. The generator writes only '
        'conditions that are valid to evaluate.',
    'expression-width':
        '#if arithmetic is 32 bits wide: a constant above 2147483647 is '
        'unsigned, one beyond 32 bits is refused (1000); cpp computes in '
        'intmax_t. The generator keeps every value small.',
    'no-digraphs':
        'The dialect knows no digraphs (<: :> <% %> %: %:%:): the comparison '
        'splits them as single characters and the generator never writes them.',
    'header-file-names':
        '__FILE__ in a header names the file as opened (the source\'s directory '
        'joined to the name); cpp names it as its search found it. The generator '
        'uses __FILE__ only in the main source.',
    'variadic-needs-comma':
        'A call of a variadic macro gets at least one argument for the variadic '
        'part, as C requires; the generator never omits the comma before it.',
}

# Faults of prelvash known and not mended yet. 'avoid' turns a construct of the
# generator off; 'normalise' names a function applied to both token sequences.
# An entry whose difference no longer appears is reported as such, so that it
# can be removed.
# Normalisations take an output text and give what is compared in its place.
KNOWN_FAULTS = {}


# ---------------------------------------------------------------------------
# Tokens of the output, as the compiler's lexer reads them.

PUNCTUATORS = sorted([
    '<<=', '>>=', '...', '->', '++', '--', '<<', '>>', '<=', '>=', '==', '!=',
    '&&', '||', '*=', '/=', '%=', '+=', '-=', '&=', '^=', '|=', '##',
], key=len, reverse=True)

TOKEN_RE = re.compile(
    r'(?P<ws>[ \t\r\n\v\f]+)'
    r'|(?P<str>L?"(?:\\.|[^\\"\n])*")'
    r'|(?P<chr>L?\'(?:\\.|[^\\\'\n])+\')'
    r'|(?P<num>\.?[0-9](?:[eEpP][+-]|[0-9a-zA-Z_.])*)'
    r'|(?P<id>[A-Za-z_][A-Za-z0-9_]*)'
    r'|(?P<punct>' + '|'.join(re.escape(p) for p in PUNCTUATORS) + r')'
    r'|(?P<other>.)', re.S)

LINE_MARKER_RE = re.compile(r'^#line [0-9]+ ".*"$', re.M)


def tokenize(text):
    tokens = []
    for m in TOKEN_RE.finditer(text):
        if m.lastgroup != 'ws':
            tokens.append(m.group())
    return tokens


# ---------------------------------------------------------------------------
# The generator.

IDENTS = ['a', 'b', 'c', 'x', 'y', 'z', 'n1', 'O', 'F', 'N', 'A', 'B', 'C']
NUMBERS = ['0', '1', '2', '7', '10', '0x1F', '1.5', '3e2', '07', '1e+5']
PUNCTS = ['+', '-', '*', '/', '%', '<', '>', '=', '!', '~', '&', '|', '^', '.',
          ';', '?', ':', '[', ']', '{', '}', '++', '--', '->', '<<', '>>',
          '<=', '>=', '==', '!=', '&&', '||', '+=', '-=', '<<=', '...']
LITERALS = ['"s"', '"two words"', '"q\\"x"', '"back\\\\"', "'c'", "'\\\\'",
            "'\\''", '"\\n"', '""', "L'w'", '"a  b"']
INERT = ['ppd_pragma', 'warning', 'list', 'on', 'off', '1', '2', 'p_q']
# Comments that follow a directive on its line, some closing lines later over
# a line that would be a directive. (A line comment continued by a splice,
# which cpp reports, is left to the tests of skipped groups.)
HIDING_COMMENTS = [' /* c */', ' /* c\n#endif\n*/', ' /* c\n#else */']
# Lines of skipped groups: comments holding directives, literals holding a
# comment's opener. (Unmatched quotes, which cpp reports, are left to the
# tests of skipped groups.)
SKIPPED_COMMENTS = ['/* #endif */', '/*\n#else\n*/', '// #endif', '/* c\n#elif 1 */', 'x /*\n#if 1\n*/',
                    "x 'y' /* #else\n#endif */", '"/*" x']

OBJ = ['OA', 'OB', 'OC', 'OD']
FUN = ['FA', 'FB', 'FC', 'FD']
VAR = ['VA', 'VB']
VAL = ['NA', 'NB']
HELPERS = ['STRX', 'XSTR', 'CAT', 'HN', 'HA', 'NF']
ALL_NAMES = OBJ + FUN + VAR + VAL + HELPERS
PARAMS = ['p', 'q', 'r']
PREDEFINED = {'__ZELTCORE': '1', '__8F8722': '1', '__SMALL__': '1'}


class Macro:
    def __init__(self, name, params=None, variadic=False):
        self.name = name
        self.params = params          # None: object-like
        self.variadic = variadic
        self.pasted = set()           # parameters that meet ##
        self.value = None             # value macros: the value of the body
        self.body = ''


def c_div(a, b):
    q = abs(a) // abs(b)
    return q if (a < 0) == (b < 0) else -q


class Generator:
    def __init__(self, rng, index, avoid):
        self.r = rng
        self.index = index
        self.avoid = avoid
        self.defs = {}
        self.lines = []
        self.headers = {}
        self.nheaders = 0
        self.depth = 0
        self.in_header = False
        # Each function-like name keeps its number of parameters within a
        # source, so that calls written into bodies still fit when they run.
        self.arity = {n: self.r.randint(0, 3) for n in FUN}
        self.arity.update({n: self.r.randint(0, 1) for n in VAR})

    # -- small pieces ------------------------------------------------------
    def chance(self, p):
        return self.r.random() < p

    def pick(self, seq):
        return self.r.choice(seq)

    def literal(self):
        return self.pick(LITERALS)

    def safe_unit(self):
        """A token that can stand on either side of ##."""
        return self.pick(IDENTS + NUMBERS[:5] + OBJ + FUN[:1] + ['OA', 'F'])

    def sep(self, multiline):
        c = self.r.random()
        if c < 0.70:
            return ' '
        if c < 0.80:
            return '   '
        if c < 0.88:
            return ' /* c */ '
        if multiline and c < 0.95:
            return '\n'
        if multiline:
            return ' /* two\n lines */ '
        return '\t'

    def join(self, units, multiline):
        out = ''
        for u in units:
            if not out:
                out = u
                continue
            s = self.sep(multiline)
            if s == '\n' and u.startswith('#'):
                s = ' '
            # Adjacent units, as written after an operator or before "+1";
            # never where the two would start a comment or make "##".
            if (self.chance(0.15) and not (out.endswith('/') and u[:1] in '/*')
                    and not (out.endswith('#') and u.startswith('#'))
                    and not (WORD_RE.match(out[-1]) and WORD_RE.match(u[0]))
                    and u[:1] not in '"\'L' and out[-1:] not in '"\''):
                s = ''
            # A name that is or may expand to a function-like macro's name is
            # never followed by a "(" the generator did not mean as its call.
            if u.startswith('(') and not PLAIN_END_RE.search(out):
                s = ' ; '
            out += s + u
        return out

    # -- macro calls -------------------------------------------------------
    def arg(self, pasted, depth, multiline, empty=True):
        if empty and self.chance(0.15):
            return ''
        if pasted:
            n = self.r.randint(1, 3)
            units = [self.safe_unit()]
            for _ in range(n - 1):
                units.append(self.arg_unit(depth, multiline))
            if n > 1:
                units.append(self.safe_unit())
            return self.join(units, multiline)
        units = [self.arg_unit(depth, multiline) for _ in range(self.r.randint(1, 3))]
        return self.join(units, multiline)

    def arg_unit(self, depth, multiline):
        c = self.r.random()
        if c < 0.25:
            return self.pick(IDENTS)
        if c < 0.35:
            # Neither 1.5 nor 1e+5: an argument may reach ## through a body's
            # call, and pasted to a name they make no token.
            return self.pick([n for n in NUMBERS if n not in ('1.5', '1e+5')])
        if c < 0.50:
            return self.pick([p for p in PUNCTS if p not in ('/',)])
        if c < 0.60:
            # No L'w' either: pasted after a name it makes two tokens.
            return self.pick([t for t in LITERALS if not t.startswith('L')])
        if c < 0.72:
            return self.pick(OBJ + FUN + VAR)
        if c < 0.80:
            return '( ' + self.arg(False, depth + 1, multiline) + ' , ' + \
                self.arg(False, depth + 1, multiline) + ' )'
        if depth < 2:
            return self.call(self.pick(FUN + VAR), depth + 1, multiline)
        return self.pick(IDENTS)

    def call(self, name, depth, multiline, gap=None):
        """A call of NAME with the number of arguments of the name."""
        m = self.defs.get(name)
        pasted = m.pasted if m else set()
        params = PARAMS[:self.arity[name]]
        args = [self.arg(p in pasted, depth, multiline) for p in params]
        if name in VAR:
            # Pasted, the variadic text's first and last tokens must be names
            # or numbers, so no argument of it is empty.
            vp = '__VA_ARGS__' in pasted
            va = [self.arg(vp, depth, multiline, not vp)
                  for _ in range(self.r.randint(1, 3))]
            args.append(' , '.join(va))
        if gap is None:
            gap = ''
            if self.chance(0.1):
                gap = self.pick([' ', '\n' if multiline else ' ', ' /* c */ '])
        return name + gap + '(' + ' , '.join(args) + ')'

    # -- macro definitions -------------------------------------------------
    def body_unit(self, m, depth):
        params = (m.params or []) + (['__VA_ARGS__'] if m.variadic else [])
        c = self.r.random()
        if params and c < 0.22:
            return self.pick(params)
        if params and c < 0.32:
            p = self.pick(params)
            if p in m.pasted:
                return '(' + p + ')'
            return self.pick(['#', '#', '# ', '#  ']) + p
        if m.params is None and c < 0.06:
            # In an object-like macro '#' is a token like any other.
            return '#'
        if params and c < 0.45 or m.params is None and c < 0.16:
            n = self.r.randint(2, 3)
            parts = []
            for _ in range(n):
                if params and self.chance(0.5):
                    p = self.pick(params)
                    m.pasted.add(p)
                    parts.append(p)
                else:
                    parts.append(self.safe_unit())
            return self.pick([' ## ', '##', ' ##', '## ']).join(parts)
        # Not 1.5, 1e+5 or L'w': an expansion may become an argument that
        # meets ##, and pasted to a name they make no token.
        if c < 0.58:
            return self.pick(IDENTS + PUNCTS + [n for n in NUMBERS if n not in ('1.5', '1e+5')])
        if c < 0.64:
            return self.pick([t for t in LITERALS if not t.startswith('L')])
        if c < 0.72:
            if m.params is None or self.chance(0.5):
                return m.name
            return m.name + '(' + ', '.join(
                [self.pick(params) for _ in m.params] + (['x'] if m.variadic else [])) + ')'
        if c < 0.82:
            return self.pick(OBJ + FUN + VAR)
        if c < 0.90 and depth < 2:
            inner = [self.body_unit(m, depth + 1) for _ in range(self.r.randint(0, 2))]
            return '( ' + self.join(inner, False) + ' )'
        if depth < 1:
            callee = self.pick(FUN + VAR)
            n = self.arity[callee] + (1 if callee in VAR else 0)
            args = []
            for _ in range(n):
                args.append(self.pick(params) if params and self.chance(0.6) else self.pick(IDENTS))
            return callee + '(' + ', '.join(args) + ')'
        return self.pick(IDENTS)

    def undef(self, name):
        self.lines.append(self.pick(['#undef ', '# undef ', '  #  undef\t']) + name)
        self.defs.pop(name, None)

    def define(self):
        kind = self.r.random()
        if kind < 0.35:
            name = self.pick(OBJ)
            m = Macro(name)
        elif kind < 0.75:
            name = self.pick(FUN)
            m = Macro(name, PARAMS[:self.arity[name]])
        elif kind < 0.9:
            name = self.pick(VAR)
            m = Macro(name, PARAMS[:self.arity[name]], True)
        else:
            return self.define_value()
        if name in self.defs:
            self.undef(name)
        units = [self.body_unit(m, 0) for _ in range(self.r.randint(0, 5))]
        if m.params is None and self.chance(0.15):
            units = [self.pick(['-', '+', '-1', '- x', '', '+ +'])]
        body = self.join(units, False)
        head = name
        if m.params is not None:
            plist = list(m.params) + (['...'] if m.variadic else [])
            head += '(' + self.pick([', ', ',', ' , ']).join(plist) + ')'
        self.lines.append(self.pick(['#define ', '# define ', ' #define\t']) + head +
                          (' ' + body if body else self.pick(['', ' '])))
        m.body = body
        self.defs[name] = m

    # -- conditional expressions -------------------------------------------
    def expr(self, depth, pure=False):
        """(text, value) of a constant expression; a pure one has numbers only
        (a macro body: no names whose meaning may change before it is used,
        and no 'defined' produced by an expansion)."""
        c = self.r.random()
        if depth >= 3 or c < 0.3:
            return self.leaf(pure)
        if c < 0.40:
            t, v = self.expr(depth + 1, pure)
            op = self.pick(['!', '-', '~', '+'])
            val = {'!': int(not v), '-': -v, '~': ~v, '+': v}[op]
            return op + ' ' + self.paren(t), val
        if c < 0.48:
            a, va = self.expr(depth + 1, pure)
            b, vb = self.expr(depth + 1, pure)
            d, vd = self.expr(depth + 1, pure)
            return '(' + a + ' ? ' + b + ' : ' + d + ')', vb if va else vd
        a, va = self.expr(depth + 1, pure)
        b, vb = self.expr(depth + 1, pure)
        op = self.pick(['+', '-', '*', '==', '!=', '<', '>', '<=', '>=', '&&',
                        '||', '&', '|', '^', '/', '%'])
        if op in ('/', '%') and vb == 0:
            op = '+'
        val = {
            '+': lambda: va + vb, '-': lambda: va - vb, '*': lambda: va * vb,
            '==': lambda: int(va == vb), '!=': lambda: int(va != vb),
            '<': lambda: int(va < vb), '>': lambda: int(va > vb),
            '<=': lambda: int(va <= vb), '>=': lambda: int(va >= vb),
            '&&': lambda: int(bool(va) and bool(vb)), '||': lambda: int(bool(va) or bool(vb)),
            '&': lambda: va & vb, '|': lambda: va | vb, '^': lambda: va ^ vb,
            '/': lambda: c_div(va, vb), '%': lambda: va - c_div(va, vb) * vb,
        }[op]()
        return '(' + a + ' ' + op + ' ' + b + ')', val

    @staticmethod
    def paren(t):
        return t if t.startswith('(') else '(' + t + ')'

    def leaf(self, pure=False):
        c = self.r.random()
        if pure or c < 0.35:
            n = self.r.randint(0, 9)
            return self.pick([str(n), str(n) + 'L', hex(n), '0' + oct(n)[2:]]), n
        if c < 0.55:
            name = self.pick(OBJ + FUN + VAL + ['zz', 'a'] + list(PREDEFINED))
            d = int(name in self.defs or name in PREDEFINED)
            return self.pick(['defined ' + name, 'defined(' + name + ')',
                              'defined ( ' + name + ' )']), d
        if c < 0.75:
            name = self.pick(VAL)
            m = self.defs.get(name)
            return name, (m.value if m else 0)
        if c < 0.85 and 'NF' in self.defs:
            a, va = self.leaf(True)
            b, vb = self.leaf(True)
            return 'NF(' + a + ', ' + b + ')', va * vb + 1
        return self.pick(['zz', 'a', 'x']), 0

    def define_value(self):
        if self.chance(0.2):
            if 'NF' not in self.defs:
                self.lines.append('#define NF(x, y) ((x) * (y) + 1)')
                self.defs['NF'] = Macro('NF', ['x', 'y'])
            return
        name = self.pick(VAL)
        t, v = self.expr(1, True)
        if name in self.defs:
            self.undef(name)
        self.lines.append('#define ' + name + ' ' + self.paren(t))
        m = Macro(name)
        m.value = v
        self.defs[name] = m

    # -- text lines --------------------------------------------------------
    def text_unit(self):
        c = self.r.random()
        if c < 0.20:
            return self.pick(IDENTS)
        if c < 0.28:
            return self.pick(NUMBERS)
        if c < 0.43:
            return self.pick(PUNCTS + [',', '(', ')', '#'])
        if c < 0.47:
            return self.literal()
        if c < 0.62:
            return self.pick(OBJ + VAL)
        if c < 0.88:
            return self.call(self.pick(FUN + VAR), 0, True)
        if c < 0.93:
            return self.pick(FUN + VAR)     # no call: a name alone
        if c < 0.96:
            return self.call(self.pick(FUN), 1, True, self.pick([' ', '\n', ' /* c */\n']))
        if c < 0.98:
            # The "(" of a call that follows an expansion ending in the name.
            for m in self.defs.values():
                last = m.body.split()[-1:] if m.body else []
                if (last and last[0] != m.name and last[0] in FUN + VAR
                        and not (m.params and m.variadic)):
                    args = ', '.join([self.pick(IDENTS)] * len(m.params or []))
                    head = m.name if m.params is None else m.name + '(' + args + ')'
                    return self.call(last[0], 1, True, self.pick([' ', '', '\n']))\
                        .replace(last[0], head, 1)
        return self.pick(['__LINE__', '__STDC__', '__FILE__'])

    def text_line(self):
        units = [self.text_unit() for _ in range(self.r.randint(1, 6))]
        line = self.join(units, False)
        if line.lstrip()[:1] in '#(':
            line = 'x ' + line
        self.lines.append(line)

    # -- directives --------------------------------------------------------
    def conditional(self):
        self.depth += 1
        groups = []
        c = self.r.random()
        if c < 0.5:
            t, v = self.expr(0)
            groups.append((self.pick(['#if ', '# if ']) + t, v))
        else:
            name = self.pick(OBJ + FUN + VAL + list(PREDEFINED))
            d = int(name in self.defs or name in PREDEFINED)
            if self.chance(0.5):
                groups.append(('#ifdef ' + name, d))
            else:
                groups.append(('#ifndef ' + name, 1 - d))
        for _ in range(self.r.randint(0, 2)):
            t, v = self.expr(0)
            groups.append(('#elif ' + t, v))
        if self.chance(0.5):
            groups.append((self.pick(['#else', '# else', '#else /* c */']), 1))
        # A comment after a directive may close lines later, over a directive.
        if self.chance(0.2):
            head, v = groups[-1]
            groups[-1] = (head + self.pick(HIDING_COMMENTS), v)
        taken = False
        for head, v in groups:
            self.lines.append(head)
            if v and not taken:
                taken = True
                self.items(self.r.randint(0, 3))
            else:
                self.skipped(self.r.randint(0, 3))
        self.lines.append(self.pick(['#endif', '# endif', '#endif // c', '#endif' + self.pick(HIDING_COMMENTS)]))
        self.depth -= 1

    def skipped(self, n):
        for _ in range(n):
            c = self.r.random()
            if c < 0.4:
                units = [self.text_unit() for _ in range(self.r.randint(1, 4))]
                self.lines.append('x ' + ' '.join(units).replace('\n', ' '))
            elif c < 0.5:
                self.lines.append('#error ' + self.pick(IDENTS))
            elif c < 0.6:
                self.lines.append('#ppd_unknown directive')
            elif c < 0.7:
                self.lines.append('#define ' + self.pick(OBJ) + ' skipped')
            elif c < 0.75:
                self.lines.append('#include "ppd_absent.h"')
            elif c < 0.8:
                self.lines.append(self.pick(SKIPPED_COMMENTS))
            else:
                t, _ = self.expr(1)
                self.lines.append('#if ' + t + self.pick(['', '', ' // c'] + HIDING_COMMENTS))
                self.skipped(self.r.randint(0, 2))
                if self.chance(0.5):
                    self.lines.append('#else')
                    self.skipped(self.r.randint(0, 1))
                self.lines.append('#endif')

    def include(self):
        name = 'ppdh_%d_%d.h' % (self.index, self.nheaders)
        self.nheaders += 1
        c = self.r.random()
        if 0.6 <= c < 0.8:
            # Defined before the header is made: the header may use the name too.
            if 'HN' in self.defs:
                self.undef('HN')
            self.lines.append('#define HN "' + name + '"')
            self.defs['HN'] = Macro('HN')
        elif c >= 0.8:
            for line, n in (('#define STRX(s) #s', 'STRX'),
                            ('#define XSTR(s) STRX(s)', 'XSTR'),
                            ('#define CAT(a, b) a ## b', 'CAT')):
                if n not in self.defs:
                    self.lines.append(line)
                    self.defs[n] = Macro(n, ['s'])
            if c >= 0.9:
                # A "<" from a macro: the header name is spelt from the
                # macro-replaced tokens up to ">".
                if 'HA' in self.defs:
                    self.undef('HA')
                if c < 0.95:
                    self.lines.append('#define HA <CAT(%s, %s).h>' % (name[:-3], name[-3]))
                else:
                    self.lines.append('#define HA <' + name + '>')
                self.defs['HA'] = Macro('HA')
        saved, saved_in = self.lines, self.in_header
        self.lines, self.in_header = [], True
        self.items(self.r.randint(1, 4))
        # Some headers end without a line end.
        self.headers[name] = '\n'.join(self.lines) + self.pick(['\n', '\n', ''])
        self.lines, self.in_header = saved, saved_in
        if c < 0.4:
            self.lines.append('#include "' + name + '"')
        elif c < 0.6:
            self.lines.append('#include <' + name + '>')
        elif c < 0.8:
            self.lines.append('#include HN')
        elif c < 0.9:
            self.lines.append('#include XSTR(CAT(%s, %s).h)' % (name[:-3], name[-3]))
        else:
            self.lines.append('#include HA')

    def items(self, n):
        for _ in range(n):
            c = self.r.random()
            if c < 0.30:
                self.define()
            elif c < 0.36:
                self.undef(self.pick(ALL_NAMES))
            elif c < 0.66:
                self.text_line()
            elif c < 0.78 and self.depth < 2:
                self.conditional()
            elif c < 0.83 and self.nheaders < 2 and self.depth < 2:
                self.include()
            elif c < 0.87:
                self.lines.append('#pragma ' + ' '.join(
                    self.pick(INERT) for _ in range(self.r.randint(0, 3))))
            elif c < 0.90:
                self.lines.append(self.pick(['#', '# ', '  #\t', '# /* c */',
                                             '#/* two\nlines */']))
            elif c < 0.92:
                self.lines.append('#line %d' % self.r.randint(100, 900))
                self.lines.append('int line = __LINE__ ;')
            else:
                self.text_line()

    def source(self):
        self.items(self.r.randint(4, 12))
        return '\n'.join(self.lines) + '\n'


# ---------------------------------------------------------------------------
# Running the two preprocessors.

class Runner:
    def __init__(self, args, work):
        self.args = args
        self.work = work
        self.runs = 0

    def prelvash(self, path):
        out = path + '.pv.i'
        err = path + '.pv.err'
        cmd = [self.args.prelvash, '-i', self.work, '-o', out, '-e', err, path]
        cmd += ['-d' + k for k in PREDEFINED]
        self.runs += 1
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        text = read(out)
        msgs = p.stdout.decode('latin-1') + read(err)
        return p.returncode, LINE_MARKER_RE.sub('', text), msgs

    def cpp(self, path):
        # Standard output: cpp writes no -o file when it reports an error.
        cmd = self.args.cpp.split() + ['-I', self.work, path]
        cmd += ['-D%s=%s' % kv for kv in PREDEFINED.items()]
        self.runs += 1
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        return p.returncode, p.stdout.decode('latin-1'), p.stderr.decode('latin-1')


def read(path):
    try:
        with open(path, 'rb') as f:
            return f.read().decode('latin-1')
    except OSError:
        return ''


MARK = 'ppdiff_source_'
WORD_RE = re.compile(r'[A-Za-z0-9_.]')
# What may end a unit written before a "(" that is no call.
PLAIN_END_RE = re.compile(r'(?:[^A-Za-z0-9_)\s]|(?<![A-Za-z0-9_])(?:' +
                          '|'.join(IDENTS) + r'|[0-9][0-9A-Za-z_.+]*))\s*$')


def batch_text(sources, first):
    """One file of many sources. Each starts with a line marker of its own
    name, so that a message names the source it is about, and ends with the
    #undef of every name the generator uses and a marker token."""
    parts = []
    for i, s in enumerate(sources):
        parts.append('#line 1 "ppd_%d.c"' % (first + i))
        parts.append(s)
        parts.append('\n'.join('#undef ' + n for n in ALL_NAMES))
        parts.append('%s%d' % (MARK, first + i))
    return '\n'.join(parts) + '\n'


MARK_RE = re.compile(r'(?<![A-Za-z0-9_])' + MARK + r'([0-9]+)(?![A-Za-z0-9_])')


def split_text(text, first, count):
    """The output texts of the sources of one batch, split at the markers
    (None for a source whose marker is missing or out of order)."""
    result = [None] * count
    start = 0
    expect = 0
    for m in MARK_RE.finditer(text):
        if int(m.group(1)) - first != expect:
            break
        result[expect] = text[start:m.start()]
        expect += 1
        start = m.end()
    return result


BLAME_RE = re.compile(r'ppdh?_([0-9]+)[._]')


def blamed(messages):
    """The sources that messages name."""
    return {int(m.group(1)) for m in BLAME_RE.finditer(messages)}


# ---------------------------------------------------------------------------

class Outcome:
    def __init__(self):
        self.compared = 0
        self.agreed = 0
        self.known = {}
        self.failures = []
        self.refused = []


def compare_alone(runner, work, index, source, faults, outcome):
    path = os.path.join(work, 'ppd_%d.c' % index)
    with open(path, 'w') as f:
        f.write(source)
    prc, pout, pmsg = runner.prelvash(path)
    crc, cout, cmsg = runner.cpp(path)
    if crc != 0:
        # The generator wrote something the host refuses: no verdict on it.
        outcome.refused.append((index, source, cmsg))
        return
    verdict = judge(pout, cout, prc, faults)
    if verdict is None:
        outcome.agreed += 1
    elif verdict != 'fail':
        outcome.known[verdict] = outcome.known.get(verdict, 0) + 1
    else:
        outcome.failures.append((index, source, pmsg if prc else '', pout, cout))


def judge(ptext, ctext, prc, faults):
    """None when the outputs agree; else the name of the known fault whose
    normalisation makes them agree, 'several' when all of them together do,
    or 'fail'."""
    if prc != 0:
        return 'fail'
    if tokenize(ptext) == tokenize(ctext):
        return None
    norms = [(n, e['normalise']) for n, e in faults.items() if e.get('normalise')]
    for name, norm in norms:
        if norm(ptext) == norm(ctext):
            return name
    if len(norms) > 1:
        # Each normalisation gives tokens; their texts joined with blanks are
        # the next one's input.
        p, c = ptext, ctext
        for _, norm in norms:
            p, c = norm(p), norm(c)
            p, c = ' '.join(p) if isinstance(p, list) else p, ' '.join(c) if isinstance(c, list) else c
        if p == c:
            return 'several'
    return 'fail'


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--prelvash', required=True)
    ap.add_argument('--cpp', default='cpp -P -std=c99 -undef -nostdinc')
    ap.add_argument('--seed', type=int, default=2026)
    ap.add_argument('--count', type=int, default=400)
    ap.add_argument('--batch', type=int, default=100)
    ap.add_argument('--keep', help='write the differing sources and outputs here')
    ap.add_argument('--strict', action='store_true', help='ignore the known faults')
    ap.add_argument('--show', type=int, default=3, help='differences to print')
    args = ap.parse_args()

    faults = {} if args.strict else KNOWN_FAULTS
    avoid = {n for n, e in faults.items() if e.get('avoid')}
    rng = random.Random(args.seed)
    sources, headers = [], {}
    for i in range(args.count):
        g = Generator(rng, i, avoid)
        sources.append(g.source())
        headers.update(g.headers)

    work = tempfile.mkdtemp(prefix='pp_diff_')
    try:
        for name, text in headers.items():
            with open(os.path.join(work, name), 'w') as f:
                f.write(text)
        runner = Runner(args, work)
        outcome = Outcome()
        alone = []
        for first in range(0, args.count, args.batch):
            chunk = sources[first:first + args.batch]
            path = os.path.join(work, 'batch_%d.c' % first)
            with open(path, 'w') as f:
                f.write(batch_text(chunk, first))
            prc, pout, pmsg = runner.prelvash(path)
            crc, cout, cmsg = runner.cpp(path)
            psplit = split_text(pout, first, len(chunk))
            csplit = split_text(cout, first, len(chunk))
            pblame, cblame = blamed(pmsg), blamed(cmsg)
            for i, source in enumerate(chunk):
                index = first + i
                outcome.compared += 1
                pt, ct = psplit[i], csplit[i]
                if pt is None or ct is None or index in pblame or index in cblame:
                    alone.append((index, source))
                    continue
                verdict = judge(pt, ct, 0, faults)
                if verdict is None:
                    outcome.agreed += 1
                elif verdict != 'fail':
                    outcome.known[verdict] = outcome.known.get(verdict, 0) + 1
                else:
                    alone.append((index, source))
        # A source that differs in the batch is judged on a run of its own.
        for index, source in alone:
            compare_alone(runner, work, index, source, faults, outcome)
        report(outcome, args, faults, runner)
        if args.keep:
            keep_failures(outcome, args.keep, headers)
        # Sources that the host refuses are the generator's slips (a paste or
        # a call whose arguments a body changed); many of them would leave
        # little compared.
        if len(outcome.refused) * 50 > outcome.compared:
            print('pp_diff: more than 2% of the sources were refused by cpp')
            return 1
        return 1 if outcome.failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


def report(outcome, args, faults, runner):
    print('pp_diff: seed %d, %d sources in %d preprocessor runs: %d agree, %d differ, '
          '%d refused by cpp (not compared)' % (
              args.seed, outcome.compared, runner.runs, outcome.agreed,
              len(outcome.failures), len(outcome.refused)))
    for index, source, msg in outcome.refused[:args.show]:
        print('--- source %d, refused by cpp ---\n%s--- messages ---\n%s' % (index, source, msg))
    if outcome.known.get('several'):
        print('  %d sources show several of the known faults' % outcome.known['several'])
    for name in faults:
        n = outcome.known.get(name, 0)
        if faults[name].get('normalise'):
            print('  known fault %-30s %d sources%s' % (name, n,
                  '' if n else ' (not seen on this seed)'))
        else:
            print('  known fault %-30s avoided by the generator' % name)
    for index, source, msg, pout, cout in outcome.failures[:args.show]:
        print('--- source %d ---\n%s' % (index, source))
        if msg:
            print('--- messages ---\n' + msg)
        pt, ct = tokenize(pout), tokenize(cout)
        k = 0
        while k < min(len(pt), len(ct)) and pt[k] == ct[k]:
            k += 1
        print('--- first difference at token %d ---' % k)
        print('prelvash: ' + ' '.join(pt[max(0, k - 8):k + 8]))
        print('cpp:      ' + ' '.join(ct[max(0, k - 8):k + 8]))


def keep_failures(outcome, keep, headers):
    os.makedirs(keep, exist_ok=True)
    for index, source, msg, pout, cout in outcome.failures:
        base = os.path.join(keep, 'ppd_%d' % index)
        for suffix, text in (('.c', source), ('.prelvash.i', pout), ('.cpp.i', cout),
                             ('.msg', msg)):
            with open(base + suffix, 'w') as f:
                f.write(text)
    for name, text in headers.items():
        with open(os.path.join(keep, name), 'w') as f:
            f.write(text)


if __name__ == '__main__':
    sys.exit(main())
