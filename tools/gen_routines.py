#!/usr/bin/env python3
"""Collects the recompiled routines into the routine table, gives every
source file the declarations of the routines it names, and checks the rules
the game's sources follow.

Definitions it collects (each at the start of a line):

    ORBT_ROUTINE(0001A4, Label)            a routine at a fixed address
    ORBT_STANDIN(0001A4, Label)            a neighbour's routine not written yet
    ORBT_ROUTINE_VIA(Label, 0x012340, 3, LONG)
    ORBT_ROUTINE_VIA(Label, 0x012340, 3, WORD_OFFSET)
    ORBT_ROUTINE_VIA(Label, 0x012340, 0x0300, OFFSET_LIST)
                                           a routine reached only through a
                                           cartridge table: its address is read
                                           from the cartridge when it is attached
    ORBT_LOCAL_ROUTINE(Label, 0001A4)      a routine without a table entry,
                                           belonging to routine 0001A4 (checked,
                                           not entered in the table)

What it writes into --out:

    routine_table.cpp        the sorted table of every routine
    decl/<file>.h            for every compiled file: the declarations of the
                             routines that the file and the project headers it
                             includes name (by F_xxxxxx, V_Label or label), and
                             the labels as names of the routines. The build
                             includes it ahead of the file, so a file sees only
                             what it names and adding a routine recompiles only
                             the files that name it.

Each output is written only when its text changes.

The build fails, naming the file and line, on:
  - a duplicate address or label, an odd or lower-case address, a definition
    not in the form above (a short address, a 0x prefix, not at the start of
    a line), a local routine whose owner is no routine;
  - a routine defined in a file the build does not compile (a folder more
    than one level below an area's, a header, an included file, a file
    outside the areas or in an area the build does not list);
  - one address given two names: a constexpr or const defined with the same
    literal address (0x and six hex digits), or a #define of one, twice in
    the scanned trees (or only in the --address-tree folders, when given:
    those that hold addresses, not colours or masks); a second use of the
    same memory is written as the first name (plus an offset); a game name
    defined again elsewhere under the same name is refused too;
  - an alias of an address: every named address constant is evaluated (an
    address is one written with a six-digit literal, in game code also
    0xFFFFxxxx, in the game and the core, or from another address name
    anywhere, with no masks or shifts), and a second name of the same
    24-bit address, whether defined as another name, as the same number or
    as any expression of the same value, is refused unless it is marked
    ORBT_OVERLAY(area, offset) (RAM another name covers, for another
    meaning); a cartridge address has one name and no overlay;
  - in game code: standard containers and their adaptors, strings, smart
    pointers, std::function or heap allocation (rewind copies the game's
    native stack, so nothing on it may own heap memory or a host pointer
    across a frame);
  - in game code: RA_IN (a routine uses RA_SELF, a helper the caller it is
    given), and a routine that writes its own address as a literal in its
    body (it has SELF);
  - in game code: a function or lambda that makes calls (JSR, JSR_TO, TRAP,
    DIVU, or a macro that does), returns (RTS, RTE) or jumps (calls a routine
    or m68k_call) for its routine, other than a routine, unless it takes its
    caller (ORBT_CALLER) when it makes calls and every use of it, in code or
    in a macro, is `return f(...)`; helpers are told apart by file;
  - an include of the former all-routines header game/routines.h.
"""
import argparse
import os
import re
import sys

FIXED = re.compile(r'^[ \t]*ORBT_(ROUTINE|STANDIN)\(\s*([0-9A-Fa-f]{6})\s*,\s*(\w+)\s*\)', re.M)
VIA = re.compile(r'^[ \t]*ORBT_ROUTINE_VIA\(\s*(\w+)\s*,\s*(0x[0-9A-Fa-f]+)\s*,\s*(\w+)\s*,\s*(LONG|WORD_OFFSET|OFFSET_LIST)\s*\)', re.M)
LOCAL = re.compile(r'^[ \t]*ORBT_LOCAL_ROUTINE\(\s*(\w+)\s*,\s*([0-9A-Fa-f]{6})\s*\)', re.M)
ANY_DEF = re.compile(r'\bORBT_(ROUTINE|STANDIN|ROUTINE_VIA|LOCAL_ROUTINE)\(')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
IDENT = re.compile(r'\b[A-Za-z_]\w*\b')
ADDRESS_DEF = re.compile(
    r'\b(?:constexpr|const)\s+(?:(?:unsigned|signed|const|std::)?\s*\w+\s+)+?(\w+)\s*=\s*0x([0-9A-Fa-f]{6})[uU]?\s*;')
RAM_ADDRESS_DEF = re.compile(
    r'\b(?:constexpr|const)\s+(?:(?:unsigned|signed|const|std::)?\s*\w+\s+)+?(\w+)\s*=\s*0x(FFFF[0-9A-Fa-f]{4})[uU]?\s*;')
# An address given a name by the preprocessor.
DEFINE_ADDRESS = re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)[ \t]+\(?0x([0-9A-Fa-f]{6})[uU]?\)?[ \t]*$', re.M)
GENERIC_LABEL = re.compile(r'^(loc|sub|unk|nullsub|locret|off)_[0-9A-Fa-f]+$')

FORBIDDEN_STD = re.compile(
    r'\bstd::(?:pmr::)?(vector|string|basic_string|wstring|u8string|string_view|map|multimap|set|multiset|'
    r'unordered_\w+|deque|list|forward_list|queue|priority_queue|stack|valarray|unique_ptr|shared_ptr|'
    r'weak_ptr|function|any|make_unique|make_shared|to_string|regex|stringstream|ostringstream|'
    r'istringstream)\b')
FORBIDDEN_INCLUDE = re.compile(
    r'^[ \t]*#[ \t]*include[ \t]*<(vector|string|map|set|unordered_map|unordered_set|deque|list|'
    r'forward_list|queue|stack|valarray|memory|functional|any|sstream|regex|filesystem)>', re.M)
FORBIDDEN_HEAP = re.compile(r'(?<![\w.])(new\s+[A-Za-z_(]|(malloc|calloc|realloc|strdup)\s*\()')

CALL_TOKENS = {'JSR', 'JSR_TO', 'TRAP', 'DIVU'}
RETURN_TOKENS = {'RTS', 'RTE'}


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, path)


_LEXEMES = r'''
  (?P<lc>//[^\n]*)
| (?P<bc>/\*.*?\*/)
| (?P<str>"(?:[^"\\\n]|\\.)*")
| (?P<chr>(?<!\w)'(?:[^'\\\n]|\\.)*')
'''
_PLAIN = re.compile(_LEXEMES, re.S | re.X)
_WITH_DIRECTIVES = re.compile(r'(?P<pp>^[ \t]*\#(?:[^\n\\]|\\.|\\\n)*)|' + _LEXEMES, re.S | re.X | re.M)
_NOT_NEWLINE = re.compile(r'[^\n]')


def strip_code(text, keep_preprocessor=False):
    """Blanks comments, string and character literals (and, unless asked,
    preprocessor lines with their continuations), keeping every newline so
    positions still give the right line. A literal keeps its quotes."""
    def blank(m):
        t = m.group(0)
        if m.lastgroup in ('str', 'chr'):
            return t[0] + _NOT_NEWLINE.sub(' ', t[1:-1]) + t[-1]
        return _NOT_NEWLINE.sub(' ', t)
    return (_PLAIN if keep_preprocessor else _WITH_DIRECTIVES).sub(blank, text)


class Source:
    def __init__(self, path, rel, text):
        self.path = path
        self.rel = rel
        self.text = text
        self.code = strip_code(text)           # no comments, strings, directives
        self.code_pp = strip_code(text, True)  # the same with the directives kept


def macro_definitions(src):
    """name -> body of every #define in the file."""
    out = {}
    for m in re.finditer(r'^[ \t]*#[ \t]*define[ \t]+(\w+)((?:[^\n]*\\\n)*[^\n]*)', src.code_pp, re.M):
        out[m.group(1)] = m.group(2)
    return out


def matching(code, pos, open_c, close_c, step):
    depth = 0
    i = pos
    while 0 <= i < len(code):
        if code[i] == open_c:
            depth += 1
        elif code[i] == close_c:
            depth -= 1
            if depth == 0:
                return i
        i += step
    return -1


def function_bodies(code):
    """(name, position of the name, body text, is_lambda, parameters) of every
    function and lambda body in the code. Braces of namespaces, classes,
    initialisers and statements are walked into, so lambdas inside functions
    are found too."""
    out = []
    qualifiers = re.compile(r'\)\s*(?:(?:const|noexcept|override|final|mutable)\s*)*'
                            r'(?:->\s*[\w:<>,*&\s]+?)?\s*$')
    for i, ch in enumerate(code):
        if ch != '{':
            continue
        j = i - 1
        while j >= 0 and code[j] in ' \t\n':
            j -= 1
        if j < 0:
            continue
        if code[j] == ']':  # a lambda without a parameter list
            close = matching(code, i, '{', '}', 1)
            out.append(('<lambda>', j, code[i:close + 1], True, ''))
            continue
        m = qualifiers.search(code, max(0, j - 120), j + 1)
        if not m:
            continue
        k = m.start()
        open_pos = matching(code, k, ')', '(', -1)
        if open_pos <= 0:
            continue
        params = code[open_pos + 1:k]
        q = open_pos - 1
        while q >= 0 and code[q] in ' \t\n':
            q -= 1
        close = matching(code, i, '{', '}', 1)
        if code[q] == ']':
            out.append(('<lambda>', q, code[i:close + 1], True, params))
            continue
        nm = re.search(r'([A-Za-z_]\w*)$', code[max(0, q - 80):q + 1])
        if not nm:
            continue
        name = nm.group(1)
        if name in ('if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'decltype', 'alignof'):
            continue
        pos = q + 1 - len(name)
        out.append((name, pos, code[i:close + 1], False, params))
    return out


# ---- names of addresses ------------------------------------------------------
# Every named integer constant: `[inline|static] constexpr|const <type> Name =
# expression` (with further `, Name2 = expression` declarators) at any scope.
NAMED_CONST = re.compile(r'\b(?:constexpr|const)\s+((?:unsigned\s+|signed\s+)?(?:std::)?\w+)\s+(?=\w+\s*=[^=])')
DECLARATOR = re.compile(r'\s*(\w+)\s*=\s*(.+?)\s*$', re.S)
# Types an address may have; the others (offsets, sizes, bytes) are only read
# to evaluate expressions.
ADDRESS_TYPES = {'u32', 'uint32_t', 'std::uint32_t', 'unsigned', 'int', 'long', 's32'}
CAST = re.compile(r'static_cast\s*<\s*[\w:]+\s*>|\((?:u8|u16|u32|s8|s16|s32|int|unsigned)\)')
FUNCTIONAL_CAST = re.compile(r'\b(?:u8|u16|u32|s8|s16|s32|int|unsigned)\s*\(')
TOKEN = re.compile(r'\s*(?:(0[xX][0-9A-Fa-f]+|\d+)[uUlL]*|((?:\w+::)*[A-Za-z_]\w*)|(<<|>>|[-+*/%&|^~()]))')
# The marker of a name for memory another name covers too: a use of an area
# that the game reuses for different things at different times, written from
# the area's name.
OVERLAY = re.compile(r'\bORBT_OVERLAY\s*\(')
ADDRESS_LITERAL = re.compile(r'\b0[xX][0-9A-Fa-f]{6}[uU]?\b')
RAM_LITERAL = re.compile(r'\b0[xX][Ff]{4}[0-9A-Fa-f]{4}[uU]?\b')
NOT_ADDRESS_OPERATOR = re.compile(r'<<|>>|[&/%^~]')


def split_top(text, sep=','):
    out, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in '([{':
            depth += 1
        elif ch in ')]}':
            depth -= 1
        elif ch == sep and depth == 0:
            out.append(text[start:i])
            start = i + 1
    out.append(text[start:])
    return out


def namespace_paths(code):
    """(position, namespace path) at every brace, for finding the namespace
    a definition stands in."""
    events, stack = [], []
    for m in re.finditer(r'\bnamespace\s+((?:\w+::)*\w+)?\s*\{|[{}]', code):
        t = m.group(0)
        if t == '}':
            if stack:
                stack.pop()
        elif t == '{':
            stack.append(None)
        else:
            stack.append(m.group(1) or '')
        events.append((m.end(), tuple(n for n in stack if n)))
    return events


class NamedConstant:
    def __init__(self, name, ns, src, pos, type_, expr):
        self.name, self.ns, self.src, self.pos, self.type, self.expr = name, ns, src, pos, type_, expr
        self.qualified = '::'.join(ns + (name,))
        self.value = None      # evaluated, or None
        self.address = False   # its value is an address
        self.overlay = None    # the area named in ORBT_OVERLAY(area, offset)
        self.state = 0         # 0 new, 1 evaluating, 2 done

    def where(self):
        return f'{self.src.rel}:{line_of(self.src.code_pp, self.pos)}'


def named_constants(src):
    out = []
    code = src.code  # no comments, strings or directives
    events = namespace_paths(code)
    k, ns = 0, ()
    for m in NAMED_CONST.finditer(code):
        while k < len(events) and events[k][0] <= m.start():
            ns = events[k][1]
            k += 1
        end = code.find(';', m.end())
        if end < 0:
            continue
        offset = m.end()
        for part in split_top(code[m.end():end]):
            d = DECLARATOR.match(part)
            if d and '{' not in d.group(2):
                out.append(NamedConstant(d.group(1), ns, src, offset + d.start(1), m.group(1), d.group(2)))
            offset += len(part) + 1
    return out


class AddressNames:
    """Evaluates the named constants of the scanned files and tells which are
    addresses."""

    def __init__(self, consts, literal_addresses_in):
        self.consts = consts
        self.literal_addresses_in = literal_addresses_in  # src -> whether its literals are addresses
        self.by_name = {}
        for c in consts:
            self.by_name.setdefault(c.name, []).append(c)
            if c.ns:
                self.by_name.setdefault(c.qualified, []).append(c)

    def resolve(self, c, name):
        cands = self.by_name.get(name, [])
        if not cands and '::' not in name:
            return None
        if '::' in name:
            cands = [x for x in cands if x.qualified == name or x.qualified.endswith('::' + name)] or cands
        # the same file first, then the same namespace, then a single definition
        for pick in ([x for x in cands if x.src is c.src],
                     [x for x in cands if x.ns == c.ns],
                     cands):
            pick = [x for x in pick if x is not c]
            if pick:
                values = {self.evaluate(x) for x in pick}
                if len(values) == 1:
                    return pick[0]
                return None
        return None

    def evaluate(self, c):
        if c.state == 2:
            return c.value
        if c.state == 1:
            return None
        c.state = 1
        expr = c.expr
        o = OVERLAY.search(expr)
        if o:
            close = matching(expr, o.end() - 1, '(', ')', 1)
            args = split_top(expr[o.end():close]) if close > 0 else []
            named = len(args) == 2 and re.fullmatch(r'\s*(?:\w+::)*[A-Za-z_]\w*\s*', args[0])
            c.overlay = args[0].strip() if named else '?'
            if len(args) == 2:
                expr = f'{expr[:o.start()]}(({args[0]}) + ({args[1]})){expr[close + 1:]}'
        address = False
        if self.literal_addresses_in(c.src) and (ADDRESS_LITERAL.search(expr) or
                                                 (c.src.game and RAM_LITERAL.search(expr))):
            address = True
        py = []
        text = FUNCTIONAL_CAST.sub('(', CAST.sub('', expr)).strip()
        pos = 0
        ok = True
        while pos < len(text):
            t = TOKEN.match(text, pos)
            if not t or t.end() == pos:
                ok = False
                break
            pos = t.end()
            if t.group(1):
                py.append(str(int(t.group(1), 0) if not re.fullmatch(r'0\d+', t.group(1)) else int(t.group(1), 8)))
            elif t.group(2):
                ref = self.resolve(c, t.group(2))
                if ref is None or self.evaluate(ref) is None:
                    ok = False
                    break
                address = address or ref.address
                py.append(str(ref.value))
            else:
                py.append('//' if t.group(3) == '/' else t.group(3))
        value = None
        if ok:
            try:
                value = eval(' '.join(py), {'__builtins__': {}}, {})
            except Exception:
                value = None
        c.value = value if isinstance(value, int) else None
        c.address = (address and c.value is not None and c.type in ADDRESS_TYPES and
                     not NOT_ADDRESS_OPERATOR.search(expr) and
                     (0 <= c.value <= 0xFFFFFF or 0xFFFF0000 <= c.value <= 0xFFFFFFFF))
        c.state = 2
        return c.value


def address_kind(a):
    if a < 0x400000:
        return 'cartridge'
    if a >= 0xFF0000:
        return 'RAM'
    return 'hardware'


# The memory maps in the order the areas include them: a name there is the
# one the later names of its address are measured against.
MAP_ORDER = ['runtime/core/hw_map.h', 'game/kernel/memory_map.h', 'game/field/memory_map.h',
             'game/story/memory_map.h', 'game/battle/memory_map.h', 'game/battle_objects/memory_map.h']


def check_address_aliases(sources, in_trees, game_files, order, reported=frozenset()):
    """One name per address: a second name of an address, defined as another
    name or as the same number, is refused unless it is marked as an overlay
    (ORBT_OVERLAY(area, offset)); a cartridge address has exactly one name.
    Literals are addresses in the game and the core (six hex digits; in game
    code also 0xFFFFxxxx); in the host's folders, which hold colours, only
    names written from an address name are."""
    consts = []
    for p in order:
        consts += named_constants(sources[p])
    core_or_game = lambda s: s.game or '/runtime/core/' in '/' + s.rel.replace(os.sep, '/')
    names = AddressNames(consts, core_or_game)
    groups = {}
    for c in consts:
        names.evaluate(c)
        if c.address and in_trees(c.src.path):
            groups.setdefault(c.value & 0xFFFFFF, []).append(c)
    errors = []
    for c in consts:
        if c.overlay and c.address:
            area = names.resolve(c, c.overlay)
            if area is None or not area.address:
                errors.append(f'{c.where()}: {c.name}: write ORBT_OVERLAY(area, offset), the area '
                              'being the name of the memory the overlay lies over')
    for a, defs in sorted(groups.items()):
        kind = address_kind(a)
        for d in defs:
            if d.overlay and kind == 'cartridge':
                errors.append(f'{d.where()}: {d.name} marks the cartridge address 0x{a:06X} as an '
                              'overlay; the cartridge does not change: give it its one name')
        if len(defs) < 2:
            continue
        owner = next((d for d in defs if not d.overlay), defs[0])
        first = {}
        for d in defs:
            first.setdefault(d.name, d)
        for d in defs:
            if d is owner or d.where() in reported:
                continue
            if first[d.name] is not d:
                errors.append(f'{d.where()}: {d.name} (0x{a:06X}) is defined again here, first at '
                              f'{first[d.name].where()}; use the one definition (include its header)')
            elif kind == 'cartridge':
                errors.append(f'{d.where()}: the cartridge address 0x{a:06X} is named {d.name} here and '
                              f'{owner.name} at {owner.where()}; a cartridge address has one name: '
                              f'write {owner.name}')
            elif not d.overlay:
                errors.append(f'{d.where()}: the {kind} address 0x{a:06X} is named {d.name} here and '
                              f'{owner.name} at {owner.where()}; an address has one name: write '
                              f'{owner.name}, or, for memory the game uses for something else at '
                              f'another time, mark the use ORBT_OVERLAY(area, offset)')
    return errors, groups


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--root', required=True, help='the source tree; names in messages are relative to it')
    ap.add_argument('--compiled', required=True,
                    help='a file listing the compiled game and game-test sources, one per line')
    ap.add_argument('--game', action='append', default=[],
                    help='a folder of game code (recursively scanned, game rules apply)')
    ap.add_argument('--check-addresses', action='store_true',
                    help='fail when one address has two names')
    ap.add_argument('--address-tree', action='append', default=[],
                    help='a folder the address check looks in (default: every scanned folder)')
    ap.add_argument('--other', action='append', default=[],
                    help='a folder scanned for declarations and names only (tests, runtime)')
    args = ap.parse_args()
    root = os.path.abspath(args.root)

    def rel(p):
        return os.path.relpath(os.path.abspath(p), root)

    with open(args.compiled, encoding='utf-8') as f:
        compiled = [os.path.abspath(l.strip()) for l in f if l.strip()]
    compiled_set = set(compiled)

    sources = {}   # abs path -> Source
    game_files = set()

    def scan(folder, is_game):
        for dirpath, dirnames, filenames in os.walk(folder):
            dirnames.sort()
            for fn in sorted(filenames):
                # In game code every file that may hold code is read (an
                # included .inc too), so a routine in one is seen and refused.
                if is_game:
                    if fn.startswith('.') or fn.endswith(('.txt', '.md')):
                        continue
                elif not fn.endswith(('.cpp', '.h', '.c', '.cc', '.hpp')):
                    continue
                p = os.path.abspath(os.path.join(dirpath, fn))
                if p in sources:
                    continue
                try:
                    with open(p, encoding='utf-8') as f:
                        sources[p] = Source(p, rel(p), f.read())
                except UnicodeDecodeError:
                    continue
                if is_game:
                    game_files.add(p)

    for g in args.game:
        scan(g, True)
    for o in args.other:
        scan(o, False)
    for p in compiled:
        if p not in sources:
            with open(p, encoding='utf-8') as f:
                sources[p] = Source(p, rel(p), f.read())

    errors = []
    fixed = {}   # address -> (label, kind, where)
    via = {}     # label -> (table, index, kind, where)
    labels = {}  # label -> where

    locals_ = []  # (owner address, label, where)
    for p in sorted(sources):
        s = sources[p]
        code_defs = [m for m in ANY_DEF.finditer(s.code)]
        if code_defs and p not in compiled_set and 'recomp.h' not in p and p in game_files:
            where = f'{s.rel}:{line_of(s.code, code_defs[0].start())}'
            errors.append(f'{where}: routines defined in a file the build does not compile; '
                          'routines live in the .cpp files of game/<area>/ or of its subfolders one '
                          'level down (game/<area>/<subfolder>/), for an area the build lists '
                          '(ORBT_GAME_DIRS)')
            continue
        if p not in compiled_set:
            continue
        # Every definition must be in the form collected below; one that is
        # not (a short address, a 0x prefix, not at the start of a line)
        # would compile but be missing from the table.
        well_formed = {m.start() + m.group(0).index('ORBT_')
                       for rx in (FIXED, VIA, LOCAL) for m in rx.finditer(s.code_pp)}
        for m in code_defs:
            if m.start() not in well_formed:
                errors.append(f'{s.rel}:{line_of(s.code, m.start())}: write the definition at the start of '
                              'a line, with the address as six hex digits without 0x '
                              '(ORBT_ROUTINE(0012A4, Label))')
        for m in LOCAL.finditer(s.code_pp):
            locals_.append((int(m.group(2), 16), m.group(1), f'{s.rel}:{line_of(s.text, m.start())}'))
        for m in FIXED.finditer(s.code_pp):
            kind, addr_s, label = m.group(1), m.group(2).upper(), m.group(3)
            addr = int(addr_s, 16)
            where = f'{s.rel}:{line_of(s.text, m.start())}'
            if addr_s != m.group(2):
                errors.append(f'{where}: write the address {addr_s} in upper case')
            if addr & 1:
                errors.append(f'{where}: routine address {addr_s} is odd')
            if addr in fixed:
                errors.append(f'{where}: address {addr_s} already defined at {fixed[addr][2]}')
                continue
            if label in labels:
                errors.append(f'{where}: label {label} already used at {labels[label]}')
                continue
            fixed[addr] = (label, kind, where)
            labels[label] = where
        for m in VIA.finditer(s.code_pp):
            label, table, index, kind = m.groups()
            where = f'{s.rel}:{line_of(s.text, m.start())}'
            if label in labels:
                errors.append(f'{where}: label {label} already used at {labels[label]}')
                continue
            via[label] = (int(table, 16), int(index, 0), kind, where)
            labels[label] = where

    # A local routine's owner stands as its SELF in calls and fatal reports,
    # so it must be a routine.
    for owner, label, where in locals_:
        if owner not in fixed:
            errors.append(f'{where}: the owner {owner:06X} of {label} is not a routine')

    # ---- one name per address ------------------------------------------------
    seen_addr = {}
    address_trees = [os.path.abspath(t) + os.sep for t in args.address_tree]
    for p in sorted(sources) if args.check_addresses else []:
        s = sources[p]
        if '/tests/' in '/' + s.rel.replace(os.sep, '/'):
            continue
        if address_trees and not any(p.startswith(t) for t in address_trees):
            continue
        defs = [(m, int(m.group(2), 16)) for m in ADDRESS_DEF.finditer(s.code)]
        defs += [(m, int(m.group(2), 16)) for m in DEFINE_ADDRESS.finditer(s.code_pp)]
        if p in game_files:
            # game code may also write a RAM address as the 68000 sign-extends it
            defs += [(m, int(m.group(2), 16) & 0xFFFFFF) for m in RAM_ADDRESS_DEF.finditer(s.code)]
        for m, value in sorted(defs, key=lambda d: d[0].start()):
            name = m.group(1)
            where = f'{s.rel}:{line_of(s.code_pp, m.start())}'
            if value not in seen_addr:
                seen_addr[value] = (name, where, p in game_files)
                continue
            first = seen_addr[value]
            if first[0] != name:
                errors.append(f'{where}: 0x{value:06X} is named {name} here and {first[0]} at {first[1]}; '
                              f'give an address one name and write a second use of it as {first[0]}')
            elif first[2] or p in game_files:
                # a game name copied (the runtime's colours may repeat)
                errors.append(f'{where}: {name} (0x{value:06X}) is defined again here, first at {first[1]}; '
                              f'use the one definition (include its header)')

    if args.check_addresses:
        def in_trees(p):
            return ('/tests/' not in '/' + rel(p).replace(os.sep, '/') and
                    (not address_trees or any(p.startswith(t) for t in address_trees)))
        for p in sources:
            sources[p].game = p in game_files
        # the maps first, then the other headers, then the sources
        order = sorted((p for p in sources if in_trees(p)),
                       key=lambda p: (MAP_ORDER.index(rel(p)) if rel(p) in MAP_ORDER else len(MAP_ORDER),
                                      not p.endswith('.h'), p))
        # (the literal check above has reported some already)
        reported = {e.split(': ', 1)[0] for e in errors}
        errors += check_address_aliases(sources, in_trees, game_files, order, reported)[0]

    # ---- the game code's rules -----------------------------------------------
    call_macros = set()
    all_macros = {}
    for p in sources:
        all_macros.update(macro_definitions(sources[p]))
    # a macro makes calls when its body uses a call token or another such macro
    changed = True
    while changed:
        changed = False
        for name, body in all_macros.items():
            if name in call_macros or name in CALL_TOKENS:
                continue
            toks = set(IDENT.findall(body))
            if toks & (CALL_TOKENS | RETURN_TOKENS) or toks & call_macros:
                call_macros.add(name)
                changed = True
    call_macros.discard('ORBT_CALL_PROTOCOL_')
    # macros that only return (no call inside) do not need the caller
    def macro_calls(name, seen=()):
        toks = set(IDENT.findall(all_macros.get(name, '')))
        return bool(toks & CALL_TOKENS) or any(
            macro_calls(t, seen + (name,)) for t in toks & call_macros if t not in seen)
    calling = CALL_TOKENS | {m for m in call_macros if macro_calls(m)}
    # A jump (a routine called directly, or m68k_call) also ends the routine
    # that makes it, as a return does.
    jump_names = {'m68k_call', 'm68k_run_ram'} | {f'F_{a:06X}' for a in fixed} | \
        {f'V_{l}' for l in via} | set(labels) | {label for _, label, _ in locals_}
    call_names = calling | RETURN_TOKENS | call_macros

    def transfers(toks, called):
        """The calls, returns and jumps a body makes (a routine's name counts
        only where it is called, not where it is merely named)."""
        return (toks & call_names) | (set(called) & jump_names)

    for p in sorted(game_files):
        s = sources[p]
        where_file = s.rel
        for m in FORBIDDEN_STD.finditer(s.code):
            errors.append(f'{where_file}:{line_of(s.code, m.start())}: std::{m.group(1)} in game code: '
                          'rewind copies the game\'s stack, so nothing on it may own heap memory')
        for m in FORBIDDEN_INCLUDE.finditer(s.code_pp):
            errors.append(f'{where_file}:{line_of(s.code_pp, m.start())}: <{m.group(1)}> in game code: '
                          'no standard containers, strings or smart pointers in game/')
        for m in FORBIDDEN_HEAP.finditer(s.code):
            errors.append(f'{where_file}:{line_of(s.code, m.start())}: heap allocation in game code')
        for m in re.finditer(r'\bRA_IN\s*\(\s*(0[xX])?', s.code_pp):
            what = 'RA_IN with a literal address' if m.group(1) else 'RA_IN in game code'
            errors.append(f'{where_file}:{line_of(s.code_pp, m.start())}: {what}: '
                          'a routine pushes RA_SELF, a helper the caller it takes (ORBT_CALLER)')
        # A routine never types its own address (written as an address is,
        # six hex digits or more): it has SELF.
        if p in compiled_set:
            owned = [(m, m.group(2)) for m in FIXED.finditer(s.code_pp) if m.group(1) == 'ROUTINE']
            owned += [(m, m.group(2)) for m in LOCAL.finditer(s.code_pp)]
            for m, addr_s in owned:
                open_pos = s.code.find('{', m.end())
                close_pos = matching(s.code, open_pos, '{', '}', 1) if open_pos >= 0 else -1
                if close_pos < 0:
                    continue
                for lit in re.finditer(r'\b0[xX]([0-9A-Fa-f]{6,})\b', s.code[open_pos:close_pos]):
                    if int(lit.group(1), 16) == int(addr_s, 16):
                        errors.append(f'{where_file}:{line_of(s.code, open_pos + lit.start())}: the routine '
                                      f'{addr_s.upper()} types its own address: write SELF (RA_SELF for a '
                                      'return address)')
        for m in re.finditer(r'^[ \t]*#[ \t]*include[ \t]*"game/routines\.h"', s.text, re.M):
            errors.append(f'{where_file}:{line_of(s.text, m.start())}: game/routines.h is gone: '
                          'the build gives each file the declarations of the routines it names')

    # Functions (not routines) that make calls or return for a routine, found
    # directly and then through the helpers they use. Functions are told
    # apart by file as well as by name: two files may each have a helper of
    # their own under one name (in an unnamed namespace), and a call names
    # the one of its own file when there is one.
    functions = {}  # (file, name) -> (where, params, body tokens, names called)
    by_name = {}    # name -> [(file, name), ...]
    bodies_of = {}  # file -> function_bodies of its code
    for p in sorted(game_files):
        s = sources[p]
        bodies_of[p] = function_bodies(s.code)
        for name, pos, body, is_lambda, params in bodies_of[p]:
            if name.startswith('ORBT_'):
                continue
            toks = set(IDENT.findall(body))
            called = re.findall(r'\b(\w+)\s*\(', body)
            where = f'{s.rel}:{line_of(s.code, pos)}'
            if is_lambda:
                used = transfers(toks, called)
                if used:
                    errors.append(f'{where}: a lambda that makes calls ({", ".join(sorted(used))}): '
                                  'a call that does not come back must return from the routine; use a macro')
                continue
            key = (p, name)
            if key not in functions:
                functions[key] = (where, params, toks, called)
                by_name.setdefault(name, []).append(key)

    def resolve(p, name):
        """The definitions a use of name in file p can reach."""
        if (p, name) in functions:
            return [(p, name)]
        return by_name.get(name, [])

    helpers = {}  # (file, name) -> whether it makes calls (and so needs its caller)
    changed = True
    while changed:
        changed = False
        for key, (where, params, toks, called) in functions.items():
            direct = transfers(toks, called)
            via_helpers = {k for c in set(called) for k in resolve(key[0], c) if k in helpers and k != key}
            if not direct and not via_helpers:
                continue
            calls = bool(toks & calling) or any(helpers[k] for k in via_helpers)
            if helpers.get(key) != calls:
                helpers[key] = calls
                changed = True
    for key, calls in sorted(helpers.items()):
        where, params, toks, called = functions[key]
        if calls and 'ORBT_CALLER' not in params:
            errors.append(f'{where}: {key[1]} makes calls but does not take its caller: '
                          'declare it with an ORBT_CALLER parameter and pass SELF')
    helper_names = {name for _, name in helpers}
    if helper_names:
        use = re.compile(r'\b(' + '|'.join(sorted(helper_names)) + r')\s*\(')
        for p in sorted(game_files):
            s = sources[p]
            defined_here = {pos for n, pos, _, lam, _ in bodies_of[p] if not lam}
            for m in use.finditer(s.code):
                name = m.group(1)
                if m.start(1) in defined_here:
                    continue
                if not any(k in helpers for k in resolve(p, name)):
                    continue
                before = s.code[max(0, m.start() - 40):m.start()]
                if re.search(r'\breturn\s*$', before):
                    continue
                # a declaration: only a return type stands before it on its line
                line_start = s.code.rfind('\n', 0, m.start()) + 1
                prefix = s.code[line_start:m.start()].strip()
                if re.fullmatch(r'((static|inline|extern)\s+)*u32', prefix):
                    continue
                errors.append(f'{s.rel}:{line_of(s.code, m.start())}: {name} makes calls or returns for '
                              f'its routine, so it can only be reached as `return {name}(...)`; a step in '
                              f'the middle of a routine that makes calls is a macro')
            # The same in macro bodies, which expand inside routines.
            for d in re.finditer(r'^[ \t]*#[ \t]*define[ \t]+\w+((?:[^\n]*\\\n)*[^\n]*)', s.code_pp, re.M):
                body_start = d.start(1)
                for m in use.finditer(d.group(1)):
                    name = m.group(1)
                    if not any(k in helpers for k in resolve(p, name)):
                        continue
                    before = d.group(1)[max(0, m.start() - 40):m.start()]
                    if re.search(r'\breturn[\s\\]*$', before):
                        continue
                    errors.append(f'{s.rel}:{line_of(s.code_pp, body_start + m.start())}: {name} makes calls '
                                  f'or returns for its routine, so a macro can only reach it as '
                                  f'`return {name}(...)`')

    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        return 1

    # ---- declarations per compiled file -----------------------------------------
    by_label = {}
    for addr, (label, _, _) in fixed.items():
        by_label[label] = f'F_{addr:06X}'
    for label in via:
        by_label[label] = f'V_{label}'
    f_names = {f'F_{a:06X}': a for a in fixed}
    v_names = {f'V_{l}': l for l in via}

    names_of = {}

    def names_in(p, stack=()):
        if p in names_of:
            return names_of[p]
        s = sources.get(p)
        if s is None:
            return set()
        found = set(IDENT.findall(s.code_pp))
        names_of[p] = found  # guards include cycles
        for inc in INCLUDE.findall(s.text):
            target = os.path.abspath(os.path.join(root, inc))
            if not os.path.exists(target):
                target = os.path.abspath(os.path.join(os.path.dirname(p), inc))
            if target in sources and target not in stack:
                found = found | names_in(target, stack + (p,))
        names_of[p] = found
        return found

    out_dir = os.path.abspath(args.out)
    for p in compiled:
        found = names_in(p)
        addrs = sorted({t for t in found if t in f_names} |
                       {f'F_{int(by_label[t][2:], 16):06X}' for t in found
                        if t in by_label and by_label[t].startswith('F_')})
        vias = sorted({t for t in found if t in v_names} |
                      {by_label[t] for t in found if t in by_label and by_label[t].startswith('V_')})
        lines = ['// Generated by tools/gen_routines.py: the routines this file names. Do not edit.',
                 '#pragma once', '', '#include "runtime/core/routine_table.h"', '']
        for fn in addrs:
            lines.append(f'u32 {fn}();  // {fixed[int(fn[2:], 16)][0]}')
        for fn in vias:
            lines.append(f'u32 {fn}();')
        aliases = sorted(t for t in found if t in by_label and not GENERIC_LABEL.match(t))
        if aliases:
            lines.append('')
        for t in aliases:
            lines.append(f'inline constexpr m68k_func& {t} = {by_label[t]};')
        lines.append('')
        write_if_changed(os.path.join(out_dir, 'decl', rel(p) + '.h'), '\n'.join(lines))

    # ---- the table ---------------------------------------------------------------
    c = ['// Generated from the game sources by tools/gen_routines.py. Do not edit.',
         '#include "runtime/core/routine_table.h"', '']
    for addr in sorted(fixed):
        c.append(f'u32 F_{addr:06X}();')
    for label in sorted(via):
        c.append(f'u32 V_{label}();')
        c.append(f'extern u32 orbt_via_addr_{label};')
    c += ['', 'static const M68kRoutine fixed_routines[] = {']
    for addr in sorted(fixed):
        label, _, _ = fixed[addr]
        c.append(f'    {{0x{addr:06X}, F_{addr:06X}, "{label}"}},')
    if not fixed:
        c.append('    {0, nullptr, nullptr},')
    c.append('};')
    c.append('')
    c.append('static const M68kTableRoutine table_routines[] = {')
    for label in sorted(via):
        table, index, kind, _ = via[label]
        c.append(f'    {{0x{table:06X}, {index}, M68K_TABLE_{kind}, V_{label}, "{label}", '
                 f'&orbt_via_addr_{label}}},')
    if not via:
        c.append('    {0, 0, M68K_TABLE_LONG, nullptr, nullptr, nullptr},')
    c.append('};')
    c.append('')
    c.append('const M68kGameRoutines orbt_game_routines = {')
    c.append(f'    fixed_routines, {len(fixed)}, table_routines, {len(via)}}};')
    c.append('')
    write_if_changed(os.path.join(out_dir, 'routine_table.cpp'), '\n'.join(c))
    return 0


if __name__ == '__main__':
    sys.exit(main())
