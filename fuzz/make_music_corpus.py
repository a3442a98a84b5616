#!/usr/bin/env python3
"""Writes the small seed corpus of the instrument-bank, corvane.ini and
music.ini fuzz targets.

bank/: instrument-cartridge images: a low-mapped title with 32 chained
records (one empty, one looping, one with its envelope on), the same behind
a 512-byte copier header, a high-mapped title, and a refused title.
corvane_ini/: every form of line (patches, bank entries, drum styles) with
comments, bad words, transposes that are not numbers or infinite, and a
line longer than the reader's 255 characters.
music_ini/: the first byte picks the song (0x81 + byte % 52); then file
names, loops, starts, gains (one not a number, one too large for its
factor), comments and other ids.
"""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, data):
    os.makedirs(os.path.join(here, "corpus", folder), exist_ok=True)
    with open(os.path.join(here, "corpus", folder, name), "wb") as f:
        f.write(data)


def record(blocks=2, loop=None, env1=0, env2=0xE0, tune=8, head=0x80, fill=0x37):
    data = bytearray(bytes([fill]) * (9 * blocks))
    for b in range(blocks):
        h = head
        if b == blocks - 1:
            h |= 1 | (2 if loop is not None else 0)
        data[9 * b] = h
    loop_offset = 9 * loop if loop is not None else 0
    return struct.pack("<HHBBBB", 9 * blocks, loop_offset, env1, env2, tune, 0) + bytes(data)


def image(title, hirom=False, size=0x8800, copier=False, count=32):
    img = bytearray(size)
    base = 0xFFC0 if hirom else 0x7FC0
    t = title.encode()[:21]
    img[base:base + len(t)] = t
    struct.pack_into("<HH", img, base + 0x1C, 0x1234 ^ 0xFFFF, 0x1234)
    chain = b""
    for k in range(count):
        if k == 5:
            chain += struct.pack("<Q", 8)
        elif k == 7:
            chain += record(blocks=4, loop=1)
        elif k == 9:
            chain += record(env1=0x80, env2=0x6A, head=0xC4, fill=0x1F)
        else:
            chain += record()
    img[0x8000:0x8000 + len(chain)] = chain
    data = bytes(img)
    return (b"\xAA" * 512 + data) if copier else data


write("bank", "lorom.smc", image("LUFIA II VEDRA TOSKI"))
write("bank", "copier.smc", image("ESTPOLIS II PELUD", copier=True))
write("bank", "hirom.smc", image("LUFIA II VEDRA TOSKI", hirom=True, size=0x10000))
write("bank", "refused.smc", image("ESTPOLIS PELUD"))

write("corvane_ini", "forms.ini", b"""# patches
E6A7D5B2 = brass
10ade332 = lead
12345678 = banjo
#9ABCDEF0 = bell
  bank ride = 7 -12
bank lead = 3
bank kick
bank verylongnameofavoice = 4 2.5
bank lead = 35 nan
bank bass = 26 -inf
song 8F = standard
song 81 = rock
song 7F = rock
song B5 = rock
""")
write("corvane_ini", "long-line.ini", b" " * 250 + b"ABCDEF01 = keys\n" + b"x" * 600 + b"\n1 = chip\n")

write("music_ini", "forms.ini", b"\x0e" + b"""# comment
; also a comment
8F = song of mine.wav
  8F\t=  spaced name.wav \t\r
8F loop 12.5 96
8F loop 3
8F start 2.5
8F gain -6
8F gain nan
8F gain 1000
0x8F = hex.wav
90 = other song.wav
8F volume 3
""")
write("music_ini", "long-line.ini", b"\x00" + b"81 = " + b"n" * 800 + b".wav\n81 loop 1e40 2\n")
