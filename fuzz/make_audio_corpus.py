#!/usr/bin/env python3
"""Writes the small seed corpus of the WAV and sfx.ini fuzz targets.

wav/: RIFF/WAVE images: 16-bit stereo, 8-bit mono, 24-bit, 32-bit float,
the extensible form, an odd chunk before the data, a data size beyond the
file, a sampler loop, and the refused 64-bit float and short header.
sfx_ini/: sfx.ini texts: every form of value with gains and comments,
odd keys, a line longer than the reader's 1,023 characters, and a recipe.
"""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def chunk(cid, body, stated=None):
    size = len(body) if stated is None else stated
    return cid + struct.pack("<I", size) + body + (b"\0" if len(body) & 1 else b"")


def fmt(format_tag, channels, rate, bits, extra=b""):
    align = channels * (bits // 8)
    return chunk(b"fmt ", struct.pack("<HHIIHH", format_tag, channels, rate, rate * align, align, bits) + extra)


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(folder, name, data):
    os.makedirs(os.path.join(here, "corpus", folder), exist_ok=True)
    with open(os.path.join(here, "corpus", folder, name), "wb") as f:
        f.write(data)


ramp16 = b"".join(struct.pack("<hh", i * 300, -i * 300) for i in range(64))
write("wav", "pcm16-stereo.wav", riff(fmt(1, 2, 44100, 16), chunk(b"data", ramp16)))
write("wav", "pcm8-mono.wav", riff(fmt(1, 1, 22050, 8), chunk(b"data", bytes(range(0, 256, 4)))))
write("wav", "pcm24.wav", riff(fmt(1, 1, 48000, 24), chunk(b"data", b"".join(struct.pack("<i", i * 99991)[:3] for i in range(-20, 20)))))
write("wav", "float.wav", riff(fmt(3, 2, 53267, 32), chunk(b"data", b"".join(struct.pack("<f", x / 10.0) for x in range(-15, 15)))))
sub = struct.pack("<HHIH", 22, 16, 3, 1) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
write("wav", "extensible.wav", riff(fmt(0xFFFE, 2, 32000, 16, sub), chunk(b"data", ramp16)))
write("wav", "odd-chunk.wav", riff(chunk(b"LIST", b"abc"), fmt(1, 2, 11025, 16), chunk(b"data", ramp16)))
write("wav", "data-beyond-end.wav", riff(fmt(1, 2, 8000, 16), chunk(b"data", ramp16[:70], stated=4096)))
smpl = bytearray(60)
struct.pack_into("<I", smpl, 28, 1)
struct.pack_into("<II", smpl, 44, 4, 40)
write("wav", "loop.wav", riff(fmt(1, 2, 44100, 16), chunk(b"smpl", bytes(smpl)), chunk(b"data", ramp16)))
write("wav", "float64.wav", riff(fmt(3, 1, 44100, 64), chunk(b"data", struct.pack("<4d", 0.1, 0.2, 0.3, 0.4))))
write("wav", "short.wav", b"RIFF\x04\x00\x00\x00WAV")

write("sfx_ini", "forms.ini", b"""; the user's effects
[sfx]
F5 = slash.wav, -2.5
0xB7 = boomerang.WAV
e8 = claws ; a folder
CC = synth: Cursor, +1
DD = synth:nothing
C6 = wind.Wav
# F2 = off
""")
write("sfx_ini", "keys.ini", b"zz = a.wav\n0x = b.wav\n100 = c.wav\n-1 = d.wav\n  = e.wav\nF5\nF5 =\nF5 = , 3\nF5 = x.wav, nan\nF5 = x.wav, 1e39\n")
write("sfx_ini", "long-line.ini", b" " * 1020 + b"F5 = one.wav\nF6 = two.wav ;" + b"x" * 2000 + b"=\n")
