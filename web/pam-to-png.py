#!/usr/bin/env python3
"""Turns the icon tool's netpbm pictures (RGB_ALPHA) into PNGs, with the standard library only.

Usage: pam-to-png.py IN.pam OUT.png
"""
import struct
import sys
import zlib


def read_pam(path):
    with open(path, "rb") as f:
        data = f.read()
    end = data.index(b"ENDHDR\n") + len(b"ENDHDR\n")
    header = dict(line.split(b" ", 1) for line in data[:end].splitlines()[1:-1])
    width, height, depth = int(header[b"WIDTH"]), int(header[b"HEIGHT"]), int(header[b"DEPTH"])
    if depth != 4 or header.get(b"TUPLTYPE") != b"RGB_ALPHA":
        raise ValueError(f"{path}: not an RGB_ALPHA picture")
    pixels = data[end:]
    if len(pixels) != width * height * 4:
        raise ValueError(f"{path}: {len(pixels)} bytes of pixels for {width} x {height}")
    return width, height, pixels


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main(source, target):
    width, height, pixels = read_pam(source)
    stride = width * 4
    # Each row with filter type 0 (none) in front.
    raw = b"".join(b"\0" + pixels[y * stride:(y + 1) * stride] for y in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(target, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
