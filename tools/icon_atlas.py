"""Writes the interface's icon atlas: content/ui/icons.png (white shapes on transparent ground, one
64-pixel cell an icon, 4 x 4 cells) and content/ui/icons.json (each icon's sprite name and cell), drawn
from shapes here, 4 x 4 samples a pixel. The window tints an icon with its sprite's colour.

    python3 tools/icon_atlas.py            write both files
    python3 tools/icon_atlas.py --check    exit 1 when the committed files differ from what it writes"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CELL = 64
COLUMNS = 4
SAMPLES = 4


# Shapes: functions of a point (x right, y down, -1..1 across a cell) that say whether it is inside.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w, start=0.0, end=360.0):
    """A ring of radius r and width w; with an angle range (degrees, clockwise from +x), an arc of it."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360.0
        return (start <= a <= end) if start <= end else (a >= start or a <= end)
    return inside


def box(x0, y0, x1, y1, r=0.0):
    """An axis-aligned box with corners rounded by r."""
    def inside(x, y):
        qx = max(abs(x - (x0 + x1) / 2) - (x1 - x0) / 2 + r, 0.0)
        qy = max(abs(y - (y0 + y1) / 2) - (y1 - y0) / 2 + r, 0.0)
        if abs(x - (x0 + x1) / 2) > (x1 - x0) / 2 or abs(y - (y0 + y1) / 2) > (y1 - y0) / 2:
            return False
        return qx * qx + qy * qy <= r * r
    return inside


def polygon(*points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def line(ax, ay, bx, by, w):
    """A capsule: the points within w/2 of the segment."""
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= w / 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, *holes):
    return lambda x, y: shape(x, y) and not any(h(x, y) for h in holes)


def rotated(shape, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda x, y: shape(c * x + s * y, -s * x + c * y)


def star(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(*pts)


SPEAKER = polygon((-0.75, -0.25), (-0.35, -0.25), (0.05, -0.65), (0.05, 0.65), (-0.35, 0.25), (-0.75, 0.25))

ICONS = [
    ("IconPause", union(box(-0.5, -0.6, -0.15, 0.6, 0.08), box(0.15, -0.6, 0.5, 0.6, 0.08))),
    ("IconHelp", union(ring(0.0, -0.3, 0.38, 0.2, 180.0, 90.0), line(0.0, 0.08, 0.0, 0.25, 0.2),
                       circle(0.0, 0.6, 0.13))),
    ("IconHome", union(polygon((-0.8, -0.05), (0.0, -0.75), (0.8, -0.05)),
                       minus(box(-0.55, -0.15, 0.55, 0.7), box(-0.15, 0.2, 0.15, 0.71)))),
    ("IconReplay", union(ring(0.0, 0.05, 0.55, 0.2, 300.0, 230.0),
                         polygon((-0.72, -0.72), (-0.1, -0.55), (-0.62, -0.1)))),
    ("IconNext", union(polygon((-0.6, -0.6), (0.3, 0.0), (-0.6, 0.6)), box(0.35, -0.6, 0.6, 0.6, 0.06))),
    ("IconLock", union(box(-0.6, -0.1, 0.6, 0.75, 0.12), ring(0.0, -0.25, 0.35, 0.18, 180.0, 360.0),
                       box(-0.44, -0.3, -0.26, -0.05), box(0.26, -0.3, 0.44, -0.05))),
    ("IconCoin", minus(circle(0.0, 0.0, 0.8), ring(0.0, 0.0, 0.58, 0.1), box(-0.08, -0.35, 0.08, 0.35))),
    ("IconStar", star(0.0, 0.08, 0.85, 0.36)),
    ("IconHorn", union(box(-0.8, -0.15, -0.35, 0.15, 0.05),
                       polygon((-0.4, -0.12), (0.6, -0.6), (0.6, 0.6), (-0.4, 0.12)),
                       box(0.55, -0.65, 0.72, 0.65, 0.05))),
    ("IconPedals", union(rotated(box(-0.7, -0.6, -0.15, 0.5, 0.12), -8), rotated(box(0.15, -0.7, 0.7, 0.6, 0.12), 8),
                         box(-0.75, 0.6, 0.75, 0.75))),
    ("IconSettings", minus(union(circle(0.0, 0.0, 0.58),
                                 *[rotated(box(-0.15, -0.85, 0.15, 0.0, 0.04), a) for a in range(0, 360, 45)]),
                           circle(0.0, 0.0, 0.25))),
    ("IconSoundOn", union(SPEAKER, ring(0.05, 0.0, 0.38, 0.13, 300.0, 60.0), ring(0.05, 0.0, 0.68, 0.13, 305.0, 55.0))),
    ("IconSoundOff", union(SPEAKER, line(0.3, -0.3, 0.8, 0.3, 0.16), line(0.3, 0.3, 0.8, -0.3, 0.16))),
    ("IconShare", union(circle(0.5, -0.55, 0.22), circle(-0.5, 0.0, 0.22), circle(0.5, 0.55, 0.22),
                        line(0.5, -0.55, -0.5, 0.0, 0.14), line(-0.5, 0.0, 0.5, 0.55, 0.14))),
    ("IconShop", union(polygon((-0.7, -0.25), (0.7, -0.25), (0.55, 0.75), (-0.55, 0.75)),
                       ring(0.0, -0.25, 0.35, 0.14, 180.0, 360.0))),
    # The pictures of the family's other titles, on the promotion buttons and the banner.
    ("PromoKitchen", union(box(-0.65, -0.1, 0.65, 0.6, 0.15), box(-0.85, -0.1, 0.85, 0.05),
                           box(-0.12, -0.35, 0.12, -0.1, 0.04), line(-0.3, -0.55, -0.2, -0.3, 0.08),
                           line(0.25, -0.6, 0.2, -0.3, 0.08))),
    ("PromoSchool", union(minus(box(-0.8, -0.55, 0.8, 0.6, 0.06), box(-0.04, -0.56, 0.04, 0.61)),
                          polygon((-0.2, 0.6), (0.2, 0.6), (0.0, 0.8)))),
    ("PromoGarden", union(circle(0.0, -0.3, 0.18), *[circle(0.32 * math.cos(math.radians(a)),
                                                            -0.3 + 0.32 * math.sin(math.radians(a)), 0.2)
                                                     for a in range(0, 360, 60)],
                          line(0.0, -0.1, 0.0, 0.8, 0.1), polygon((0.0, 0.35), (0.45, 0.15), (0.3, 0.45)))),
]


def coverage(shape, cx, cy):
    """How much of the pixel at (cx, cy) of a cell the shape covers, 0..255."""
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = ((cx + (sx + 0.5) / SAMPLES) / CELL) * 2.0 - 1.0
            y = ((cy + (sy + 0.5) / SAMPLES) / CELL) * 2.0 - 1.0
            hits += shape(x, y)
    return (hits * 255 + SAMPLES * SAMPLES // 2) // (SAMPLES * SAMPLES)


def png(width, height, rgba):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def build():
    rows = (len(ICONS) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * CELL
    rgba = bytearray(width * height * 4)
    cells = {}
    for n, (name, shape) in enumerate(ICONS):
        col, row = n % COLUMNS, n // COLUMNS
        cells[name] = [col * CELL, row * CELL, CELL, CELL]
        for py in range(CELL):
            for px in range(CELL):
                a = coverage(shape, px, py)
                i = ((row * CELL + py) * width + col * CELL + px) * 4
                rgba[i:i + 4] = bytes((255, 255, 255, a))
    table = json.dumps({"image": "icons.png", "size": [width, height], "icons": cells}, indent=1) + "\n"
    return png(width, height, rgba), table.encode()


def main():
    image, table = build()
    files = {os.path.join(ROOT, "content", "ui", "icons.png"): image,
             os.path.join(ROOT, "content", "ui", "icons.json"): table}
    if "--check" in sys.argv[1:]:
        stale = [p for p, data in files.items() if not os.path.exists(p) or open(p, "rb").read() != data]
        for p in stale:
            print(f"{os.path.relpath(p, ROOT)} differs from what tools/icon_atlas.py writes: run it and commit both")
        return 1 if stale else 0
    for p, data in files.items():
        with open(p, "wb") as f:
            f.write(data)
        print(os.path.relpath(p, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
