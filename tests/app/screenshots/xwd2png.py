#!/usr/bin/env python3
"""Turns an X window dump (xwd, true colour, 24 or 32 bits a pixel) into a PNG: xwd2png.py IN.xwd OUT.png."""
import struct
import sys
import zlib


def shift_of(mask):
    s = 0
    while mask and not mask & 1:
        mask >>= 1
        s += 1
    return s, mask


def main(src, dst):
    data = open(src, "rb").read()
    f = struct.unpack(">25I", data[:100])
    header, width, height = f[0], f[4], f[5]
    byte_order, bpp, line = f[7], f[11], f[12]
    masks = f[14:17]
    ncolors = f[19]
    if bpp not in (24, 32):
        sys.exit(f"xwd2png: {bpp} bits a pixel is not read (true colour only)")
    start = header + ncolors * 12
    order = "little" if byte_order == 0 else "big"
    step = bpp // 8
    parts = [shift_of(m) for m in masks]
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        base = start + y * line
        for x in range(width):
            v = int.from_bytes(data[base + x * step: base + x * step + step], order)
            for s, m in parts:
                rows.append(((v >> s) & m) * 255 // m)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    open(dst, "wb").write(png)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
