#!/usr/bin/python3
"""Draws Tintwell's window icon (PNG sizes and SVG), map cursors and the eyedropper into resources/.

The images are committed, so a build needs no Python. After changing this
script, rerun it from anywhere and commit what it writes:

    python3 scripts/make-resources.py

Standard library only: the PNG and ICO encoders are written out here.
Output is deterministic, so an unchanged script rewrites identical files.
"""

import colorsys
import math
import struct
import zlib
from dataclasses import dataclass
from pathlib import Path

RESOURCES = Path(__file__).resolve().parent.parent / "resources"

ICON_SIZE = 32
ICON_SIZES = (16, 32, 48, 64, 128, 256)
BLOCK_COUNT = 12


@dataclass(frozen=True)
class Ring:
    """Ring geometry in pixels of one icon size."""

    centre: float
    outer: float
    inner: float
    gap_degrees: float
    # Hard edges: a pixel is a block's colour when this much of it is
    # covered, else clear. None smooths the edges by coverage instead.
    crisp_threshold: float | None


def ring_for(size):
    # The crisp sizes centre the ring on a pixel so that the blocks at the
    # top, bottom and sides come out symmetric; 16 pixels needs its own
    # proportions or whole blocks run together.
    if size == 16:
        return Ring(7.5, 7.6, 3.8, 6.0, 0.55)
    if size == ICON_SIZE:
        return Ring(15.5, 15.6, 8.4, 7.0, 0.5)
    scale = size / ICON_SIZE
    return Ring(size / 2, 15.6 * scale, 8.4 * scale, 7.0, None)


# The map cursor at display scale 1: a ring 11 pixels across (pixels 11 to
# 21) around pixel (16, 16), its hot spot. Radii are in pixels of the
# 32-pixel image; an image for another display scale multiplies them and
# centres the ring on the middle of its own hot-spot pixel, so that the
# point picked is the ring's centre at every scale.
CURSOR_SIZE = 32
CURSOR_HOT_SPOT = 16
CURSOR_SCALES = (1, 1.25, 1.5, 2, 3)
CURSOR_OUTER = 5.5
CURSOR_EDGE = 4.3
CURSOR_HOLE = 2.7
CURSOR_DARK = 40
CURSOR_WHITE = 255

# Levels kept when the smoothed edge is reduced to a palette.
GREY_LEVELS = 8
ALPHA_LEVELS = 4


# --- PNG and ICO encoding --------------------------------------------------


def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))


def png_file(width, height, colour_type, rows, extra_chunks=()):
    """rows: one bytes object per pixel row, already in the colour type's layout."""
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (
        b"\x89PNG\r\n\x1a\n"
        + png_chunk(b"IHDR", header)
        + b"".join(png_chunk(kind, payload) for kind, payload in extra_chunks)
        + png_chunk(b"IDAT", zlib.compress(raw, 9))
        + png_chunk(b"IEND", b"")
    )


def rgba_png(pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    rows = [bytes(channel for pixel in row for channel in pixel) for row in pixels]
    return png_file(len(pixels[0]), len(pixels), 6, rows)


def palette_png(indices, palette):
    """indices: rows of palette indices; palette: (r, g, b, a) entries, padded to 256."""
    padded = list(palette) + [(0, 0, 0, 255)] * (256 - len(palette))
    plte = bytes(channel for r, g, b, _ in padded for channel in (r, g, b))
    # tRNS stops at the last entry that is not opaque; the rest are opaque.
    last_translucent = max(i for i, entry in enumerate(padded) if entry[3] < 255)
    trns = bytes(entry[3] for entry in padded[: last_translucent + 1])
    rows = [bytes(row) for row in indices]
    return png_file(len(indices[0]), len(indices), 3, rows, [(b"PLTE", plte), (b"tRNS", trns)])




# --- The window icon ---------------------------------------------------------


def block_colour(block):
    r, g, b = colorsys.hsv_to_rgb(block / BLOCK_COUNT, 1.0, 1.0)
    return (round(r * 255), round(g * 255), round(b * 255))


def icon_block_at(x, y, ring):
    """The block under point (x, y), or None in the gaps and off the ring."""
    dx = x - ring.centre
    dy = y - ring.centre
    if not ring.inner <= math.hypot(dx, dy) < ring.outer:
        return None
    step = 360 / BLOCK_COUNT
    # Clockwise from the top on a screen whose y axis runs down.
    clockwise = math.degrees(math.atan2(dx, -dy)) % 360
    block = round(clockwise / step) % BLOCK_COUNT
    off_centre = abs((clockwise - block * step + 180) % 360 - 180)
    return block if off_centre <= (step - ring.gap_degrees) / 2 else None


def icon_pixel(x, y, ring, samples=8):
    hits = {}
    for sy in range(samples):
        for sx in range(samples):
            block = icon_block_at(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples, ring)
            if block is not None:
                hits[block] = hits.get(block, 0) + 1
    if not hits:
        return (0, 0, 0, 0)
    # The gaps keep two blocks from sharing a pixel; take the larger if they do.
    block = max(hits, key=hits.get)
    coverage = hits[block] / samples**2
    if ring.crisp_threshold is not None:
        if coverage < ring.crisp_threshold:
            return (0, 0, 0, 0)
        coverage = 1.0
    return block_colour(block) + (round(coverage * 255),)


def draw_icon(size):
    ring = ring_for(size)
    return [[icon_pixel(x, y, ring) for x in range(size)] for y in range(size)]


def svg_number(value):
    """Fixed decimals, so that the file is the same on every run."""
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def svg_icon():
    """The ring of the 32-pixel icon as twelve exact annular sectors."""
    ring = ring_for(ICON_SIZE)
    # Geometry around the middle of the 32-unit view box: the pixel-centred
    # ring of the crisp PNG would sit half a unit off when scaled up.
    centre = ICON_SIZE / 2
    step = 360 / BLOCK_COUNT
    half = (step - ring.gap_degrees) / 2

    def point(radius, degrees):
        # Clockwise from the top on a screen whose y axis runs down.
        angle = math.radians(degrees)
        x = centre + radius * math.sin(angle)
        y = centre - radius * math.cos(angle)
        return f"{svg_number(x)} {svg_number(y)}"

    outer = svg_number(ring.outer)
    inner = svg_number(ring.inner)
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
        f'viewBox="0 0 {ICON_SIZE} {ICON_SIZE}">',
        "<title>Tintwell</title>",
    ]
    for block in range(BLOCK_COUNT):
        start = block * step - half
        end = block * step + half
        colour = "#{:02x}{:02x}{:02x}".format(*block_colour(block))
        lines.append(
            f'<path fill="{colour}" stroke="none" d="M{point(ring.outer, start)}'
            f"A{outer} {outer} 0 0 1 {point(ring.outer, end)}"
            f"L{point(ring.inner, end)}"
            f'A{inner} {inner} 0 0 0 {point(ring.inner, start)}Z"/>'
        )
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


# --- The eyedropper ----------------------------------------------------------

# The screen-picking button's icon, 16 logical pixels square, drawn for each
# display scale the map cursor has. Its parts are capsules (a segment with a
# half-width) in the units of the 16-pixel image, along the diagonal from the
# tip at the bottom left to the bulb at the top right; every pixel is either
# the dropper's grey or clear, so the edges stay hard at every scale.
EYEDROPPER_SIZE = 16
EYEDROPPER_COLOUR = (46, 52, 54)
EYEDROPPER_PARTS = (
    ((2.3, 13.7), (4.0, 12.0), 0.6),  # the tip
    ((4.0, 12.0), (8.4, 7.6), 1.1),  # the glass tube
    ((7.4, 4.7), (11.3, 8.6), 0.95),  # the collar across the tube
    ((11.0, 5.0), (12.5, 3.5), 2.25),  # the rubber bulb
)


def capsule_distance(x, y, start, end):
    (x1, y1), (x2, y2) = start, end
    dx, dy = x2 - x1, y2 - y1
    along = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x1 + along * dx), y - (y1 + along * dy))


def eyedropper_covers(x, y):
    return any(capsule_distance(x, y, a, b) <= r for a, b, r in EYEDROPPER_PARTS)


def draw_eyedropper(scale, samples=8):
    size = round(EYEDROPPER_SIZE * scale)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            hits = sum(
                eyedropper_covers((x + (sx + 0.5) / samples) / scale, (y + (sy + 0.5) / samples) / scale)
                for sy in range(samples)
                for sx in range(samples)
            )
            row.append(EYEDROPPER_COLOUR + (255,) if hits * 2 >= samples**2 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def eyedropper_file_name(scale):
    return "eyedropper.png" if scale == 1 else f"eyedropper@{scale:g}x.png"


# --- The map cursor ----------------------------------------------------------


def cursor_sample(radius, scale):
    """The grey at a distance from the ring's centre, or None where clear."""
    if radius < CURSOR_HOLE * scale or radius >= CURSOR_OUTER * scale:
        return None
    return CURSOR_DARK if radius >= CURSOR_EDGE * scale else CURSOR_WHITE


def cursor_hot_spot(scale):
    """The hot-spot pixel of the cursor image for a display scale, on both axes."""
    return math.floor(CURSOR_HOT_SPOT * scale)


def cursor_file_name(scale):
    return "mapcursor.png" if scale == 1 else f"mapcursor@{scale:g}x.png"


def cursor_pixel(x, y, scale, samples=16):
    centre = cursor_hot_spot(scale) + 0.5
    greys = []
    for sy in range(samples):
        for sx in range(samples):
            px = x + (sx + 0.5) / samples - centre
            py = y + (sy + 0.5) / samples - centre
            grey = cursor_sample(math.hypot(px, py), scale)
            if grey is not None:
                greys.append(grey)
    if not greys:
        return (0, 0)
    return (sum(greys) / len(greys), len(greys) / samples**2)


def quantise(value, levels, top):
    step = top / (levels - 1)
    return round(round(value / step) * step)


def draw_cursor(scale):
    """Index rows and palette; entry 0 is the clear colour."""
    size = round(CURSOR_SIZE * scale)
    palette = [(0, 0, 0, 0)]
    lookup = {}
    indices = []
    for y in range(size):
        row = []
        for x in range(size):
            grey, coverage = cursor_pixel(x, y, scale)
            alpha = quantise(coverage * 255, ALPHA_LEVELS, 255)
            if alpha == 0:
                row.append(0)
                continue
            # Greys between the edge and white smooth the inner side of the
            # dark edge; partial alpha smooths its outer side.
            span = CURSOR_WHITE - CURSOR_DARK
            grey = CURSOR_DARK + quantise(grey - CURSOR_DARK, GREY_LEVELS, span)
            entry = (grey, grey, grey, alpha)
            if entry not in lookup:
                lookup[entry] = len(palette)
                palette.append(entry)
            row.append(lookup[entry])
        indices.append(row)
    # Translucent entries first keeps the tRNS chunk short.
    order = [0] + sorted(range(1, len(palette)), key=lambda i: (palette[i][3], palette[i][0]))
    remap = {old: new for new, old in enumerate(order)}
    return [[remap[i] for i in row] for row in indices], [palette[i] for i in order]


def main():
    (RESOURCES / "icons").mkdir(parents=True, exist_ok=True)
    for size in ICON_SIZES:
        (RESOURCES / "icons" / f"tintwell-{size}.png").write_bytes(rgba_png(draw_icon(size)))
    (RESOURCES / "icons" / "tintwell.svg").write_text(svg_icon(), encoding="utf-8")
    for scale in CURSOR_SCALES:
        indices, palette = draw_cursor(scale)
        (RESOURCES / cursor_file_name(scale)).write_bytes(palette_png(indices, palette))
        (RESOURCES / eyedropper_file_name(scale)).write_bytes(rgba_png(draw_eyedropper(scale)))


if __name__ == "__main__":
    main()
