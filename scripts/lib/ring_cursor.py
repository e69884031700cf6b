#!/usr/bin/python3
"""Writes a cursor theme of one cursor, a ring with a clear middle, under
every name a point chooser asks for:

    ring_cursor.py THEME_FOLDER

A compositor that draws the pointer into the picture it captures (as sway's
pixman renderer does) would otherwise hand back the pointer's own pixel as
the colour picked; through the ring's middle the screen shows.
"""

import math
import os
import struct
import sys

SIZE = 24
HOT = SIZE // 2
NAMES = ("default", "left_ptr", "crosshair", "cross", "tcross", "pointer", "text")


def ring_pixels():
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            distance = math.hypot(x - HOT, y - HOT)
            if 7 <= distance <= 9:
                pixels.append(0xFF000000)
            elif 6 <= distance <= 10:
                pixels.append(0xFFFFFFFF)
            else:
                pixels.append(0)
    return pixels


def xcursor(pixels):
    # The Xcursor file: a header, a table of one image chunk, the chunk.
    image_type, header, chunk_header = 0xFFFD0002, 16, 36
    position = header + 12
    data = struct.pack("<4sIII", b"Xcur", header, 0x10000, 1)
    data += struct.pack("<III", image_type, SIZE, position)
    data += struct.pack("<IIIIIIIII", chunk_header, image_type, SIZE, 1, SIZE, SIZE, HOT, HOT, 0)
    data += struct.pack("<%dI" % len(pixels), *pixels)
    return data


def main():
    folder = os.path.join(sys.argv[1], "cursors")
    os.makedirs(folder, exist_ok=True)
    data = xcursor(ring_pixels())
    for name in NAMES:
        with open(os.path.join(folder, name), "wb") as cursor:
            cursor.write(data)
    with open(os.path.join(sys.argv[1], "index.theme"), "w") as index:
        index.write("[Icon Theme]\nName=ring\n")


if __name__ == "__main__":
    main()
