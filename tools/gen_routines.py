#!/usr/bin/env python3
"""Collects the recompiled routines into the routine table.

Scans the game's source files for the definition macros

    ORBT_ROUTINE(0001A4, Label)            a routine at a fixed address
    ORBT_STANDIN(0001A4, Label)            a neighbour's routine not written yet
    ORBT_ROUTINE_VIA(Label, 0x012340, 3, LONG)
    ORBT_ROUTINE_VIA(Label, 0x012340, 3, WORD_OFFSET)
                                           a routine reached only through a
                                           cartridge table: its address is read
                                           from the cartridge when it is attached

and writes routines.h (a declaration of every routine) and
routine_table.cpp (the sorted table). Fails on a duplicate address or label.
"""
import argparse
import os
import re
import sys

FIXED = re.compile(r'^\s*ORBT_(ROUTINE|STANDIN)\(\s*([0-9A-Fa-f]{6})\s*,\s*(\w+)\s*\)', re.M)
VIA = re.compile(r'^\s*ORBT_ROUTINE_VIA\(\s*(\w+)\s*,\s*(0x[0-9A-Fa-f]+)\s*,\s*(\w+)\s*,\s*(LONG|WORD_OFFSET)\s*\)', re.M)


def line_of(text, pos):
    return text.count('\n', 0, pos) + 1


def write_if_changed(path, text):
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('sources', nargs='*')
    args = ap.parse_args()

    fixed = {}   # address -> (label, kind, where)
    via = {}     # label -> (table, index, kind, where)
    labels = {}  # label -> where
    errors = []

    for src in sorted(args.sources):
        with open(src, encoding='utf-8') as f:
            text = f.read()
        rel = os.path.relpath(src)
        for m in FIXED.finditer(text):
            kind, addr_s, label = m.group(1), m.group(2).upper(), m.group(3)
            addr = int(addr_s, 16)
            where = f'{rel}:{line_of(text, m.start())}'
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
        for m in VIA.finditer(text):
            label, table, index, kind = m.groups()
            where = f'{rel}:{line_of(text, m.start())}'
            if label in labels:
                errors.append(f'{where}: label {label} already used at {labels[label]}')
                continue
            via[label] = (int(table, 16), int(index, 0), kind, where)
            labels[label] = where

    if errors:
        for e in errors:
            print(e, file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    h = ['// Generated from the game sources by tools/gen_routines.py. Do not edit.',
         '#pragma once', '', '#include "runtime/core/types.h"', '']
    for addr in sorted(fixed):
        label, _, _ = fixed[addr]
        h.append(f'u32 F_{addr:06X}();  // {label}')
    for label in sorted(via):
        h.append(f'u32 V_{label}();')
    h.append('')
    write_if_changed(os.path.join(args.out, 'routines.h'), '\n'.join(h))

    c = ['// Generated from the game sources by tools/gen_routines.py. Do not edit.',
         '#include "game/routines.h"', '#include "runtime/core/routine_table.h"', '',
         'static const M68kRoutine fixed_routines[] = {']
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
        c.append(f'    {{0x{table:06X}, {index}, M68K_TABLE_{kind}, V_{label}, "{label}"}},')
    if not via:
        c.append('    {0, 0, M68K_TABLE_LONG, nullptr, nullptr},')
    c.append('};')
    c.append('')
    c.append('const M68kGameRoutines orbt_game_routines = {')
    c.append(f'    fixed_routines, {len(fixed)}, table_routines, {len(via)}}};')
    c.append('')
    write_if_changed(os.path.join(args.out, 'routine_table.cpp'), '\n'.join(c))
    return 0


if __name__ == '__main__':
    sys.exit(main())
