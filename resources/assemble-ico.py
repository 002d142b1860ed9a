#!/usr/bin/env python3
"""Assembles the window's icon as the layout stores it: 48, 32, 24 and 16
pixels square at 4, 8 and 32 bits per pixel, and 256 pixels as PNG, 13
images in all. Usage: assemble-ico.py OUT.ico (run in resources/icons, after
the PNGs are drawn; ImageMagick's convert reduces the colours)."""
import struct
import subprocess
import sys

SIZES = (48, 32, 24, 16)


def rgba(path, colours=None):
    """The image's pixels, top row first, as (r, g, b, a), the colours
    reduced to a palette of at most `colours` where given."""
    command = ["convert", path, "-background", "none"]
    if colours:
        command += ["-channel", "RGB", "-colors", str(colours), "+channel"]
    raw = subprocess.run(command + ["-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def row_bytes(bits, size):
    return (bits * size + 31) // 32 * 4


def dib(size, bits):
    """A device-independent bitmap as an icon holds it: the header (twice
    the height, for the mask), the palette, the colour rows bottom up, then
    the 1-bit transparency mask."""
    pixels = rgba(f"humidity-{size}.png", None if bits == 32 else 2 ** bits - 1)
    rows = [pixels[y * size:(y + 1) * size] for y in reversed(range(size))]
    palette, index = [], {}
    if bits < 32:
        for r, g, b, a in pixels:
            if a >= 128 and (r, g, b) not in index:
                index[(r, g, b)] = len(palette)
                palette.append((r, g, b))
        palette += [(0, 0, 0)] * (2 ** bits - len(palette))
    colour = bytearray()
    for row in rows:
        line = bytearray()
        if bits == 32:
            for r, g, b, a in row:
                line += bytes((b, g, r, a))
        else:
            values = [index.get((r, g, b), 0) if a >= 128 else 0 for r, g, b, a in row]
            if bits == 8:
                line += bytes(values)
            else:
                for i in range(0, size, 2):
                    line.append(values[i] << 4 | (values[i + 1] if i + 1 < size else 0))
        colour += line + bytes(row_bytes(bits, size) - len(line))
    mask = bytearray()
    for row in rows:
        bits_row = 0
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits_row |= 1 << (row_bytes(1, size) * 8 - 1 - x)
        mask += bits_row.to_bytes(row_bytes(1, size), "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, len(colour) + len(mask), 0, 0,
                         len(palette), 0)
    return header + b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + colour + mask


def main():
    images = [(size, bits, dib(size, bits)) for bits in (4, 8, 32) for size in SIZES]
    with open("humidity-256.png", "rb") as png:
        images.append((256, 32, png.read()))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries, data = b"", b""
    for size, bits, image in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16 if bits == 4 else 0, 0, 1, bits, len(image),
                               offset + len(data))
        data += image
    with open(sys.argv[1], "wb") as out:
        out.write(directory + entries + data)


main()
