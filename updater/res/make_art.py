#!/usr/bin/env python3
"""Draws the updater's own flat artwork (PNG files named by resource id).

Run from this folder: python3 make_art.py. Pure Python (zlib only), so it needs
no imaging package; the PNG files it writes are committed next to it.
"""
import struct
import zlib


def png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a)."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def canvas(w, h, colour):
    return [[colour for _ in range(w)] for _ in range(h)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = colour


def mix(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


TRANSPARENT = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
BLUE = (77, 168, 213, 255)
DEEP = (46, 139, 216, 255)
PALE = (213, 228, 242, 255)


def cross(img, colour):
    h, w = len(img), len(img[0])
    for i in range(8):
        for d in (0, 1):
            x, y = w // 2 - 4 + i, h // 2 - 4 + i + d
            img[y][x] = colour
            img[y][w - 1 - x] = colour


def bar(img, colour):
    h, w = len(img), len(img[0])
    rect(img, w // 2 - 5, h // 2 + 2, w // 2 + 5, h // 2 + 4, colour)


def arrow(img, cx, top, size, colour):
    # A downward arrow: a shaft and a triangular head.
    rect(img, cx - size // 6, top, cx + size // 6, top + size // 2, colour)
    head = size // 2
    for i in range(head):
        rect(img, cx - head + i, top + size // 2 + i, cx + head - i, top + size // 2 + i + 1, colour)


def background():
    w, h = 420, 300
    img = canvas(w, h, WHITE)
    for y in range(h):
        colour = mix(PALE, WHITE, min(1.0, y / 200.0))
        rect(img, 0, y, w, y + 1, colour)
    rect(img, 0, 0, w, 32, BLUE)
    # Emblem: a disc with a download arrow in the free middle area.
    cx, cy, r = 210, 118, 44
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                img[y][x] = DEEP
    arrow(img, cx, cy - 26, 48, WHITE)
    rect(img, cx - 24, cy + 26, cx + 24, cy + 30, WHITE)
    # Status area separator.
    rect(img, 20, 205, 400, 206, (194, 214, 230, 255))
    return img


def icon():
    img = canvas(32, 32, TRANSPARENT)
    rect(img, 2, 2, 30, 30, DEEP)
    arrow(img, 16, 5, 18, WHITE)
    rect(img, 8, 24, 24, 27, WHITE)
    return img


def button(kind, state):
    backgrounds = {"normal": TRANSPARENT, "hot": (255, 255, 255, 70), "pushed": (0, 0, 0, 60)}
    if kind == "close" and state != "normal":
        backgrounds = {"hot": (224, 67, 67, 255), "pushed": (176, 40, 40, 255)}
    img = canvas(27, 22, backgrounds[state])
    (cross if kind == "close" else bar)(img, WHITE)
    return img


def main():
    png("101.png", 32, 32, icon())
    png("102.png", 420, 300, background())
    for rid, state in ((103, "hot"), (104, "normal"), (105, "pushed")):
        png(f"{rid}.png", 27, 22, button("close", state))
    for rid, state in ((106, "hot"), (107, "normal"), (108, "pushed")):
        png(f"{rid}.png", 27, 22, button("min", state))
    png("109.png", 27, 5, canvas(27, 5, (217, 230, 240, 255)))
    png("110.png", 27, 5, canvas(27, 5, DEEP))


if __name__ == "__main__":
    main()
