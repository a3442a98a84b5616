#!/usr/bin/env python3
"""Writes the small seed corpus of the zip reader and raw-deflate fuzz targets.

unzip/: archives made with zipfile (stored, deflated, a comment, a
non-cartridge entry first, an unsupported method, an empty entry, the
encrypted flag, a cut-off end record).
inflate/: raw deflate streams, each behind the two-byte little-endian
output capacity the target reads first (stored, fixed and dynamic codes,
several blocks, a reserved block type).
"""
import io
import os
import struct
import zlib
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
text = b"".join(b"line %d of the cartridge stand-in, " % i for i in range(40))


def archive(entries, method=zipfile.ZIP_DEFLATED, comment=b""):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", method) as z:
        z.comment = comment
        for name, data in entries:
            z.writestr(name, data)
    return buf.getvalue()


def raw_deflate(data, level=9, strategy=zlib.Z_DEFAULT_STRATEGY):
    c = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
    return c.compress(data) + c.flush()


def write(folder, name, data):
    with open(os.path.join(here, "corpus", folder, name), "wb") as f:
        f.write(data)


write("unzip", "stored.zip", archive([("game.bin", text[:64])], zipfile.ZIP_STORED))
write("unzip", "deflated.zip", archive([("GAME.SMD", text)]))
write("unzip", "comment.zip", archive([("a.ks", b"hello")], comment=b"c" * 300))
write("unzip", "second-entry.zip", archive([("readme.txt", b"read me"), ("rom.68k", text[:200])]))
write("unzip", "lzma.zip", archive([("game.hcn", text[:100])], zipfile.ZIP_LZMA))
write("unzip", "empty-entry.zip", archive([("game.bin", b"")]))
enc = bytearray(archive([("game.bin", text[:32])], zipfile.ZIP_STORED))
central = enc.rfind(b"PK\x01\x02")
enc[central + 8] |= 1
write("unzip", "encrypted-flag.zip", bytes(enc))
write("unzip", "cut.zip", archive([("game.bin", text[:64])], zipfile.ZIP_STORED)[:-10])

cap = lambda n: struct.pack("<H", n)
write("inflate", "stored.bin", cap(len(text)) + raw_deflate(text, 0))
write("inflate", "fixed.bin", cap(len(text)) + raw_deflate(text, 9, zlib.Z_FIXED))
write("inflate", "dynamic.bin", cap(len(text)) + raw_deflate(text, 9))
c = zlib.compressobj(9, zlib.DEFLATED, -15)
multi = c.compress(text[:500]) + c.flush(zlib.Z_FULL_FLUSH) + c.compress(text[500:]) + c.flush()
write("inflate", "several-blocks.bin", cap(len(text)) + multi)
write("inflate", "short-capacity.bin", cap(100) + raw_deflate(text, 9))
write("inflate", "reserved-type.bin", cap(16) + b"\x07\x00")
