#!/usr/bin/env python3
"""Draws the demo campaigns' pictures (flat shapes, so the PNGs stay small)."""
import math
import os
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")


def png(path, size, pixel):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            rows.extend(pixel(x / size, y / size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def band(c1, c2, t):
    return tuple(int(a + (b - a) * t) for a, b in zip(c1, c2))


def star_icon(u, v):
    # A gold star on a teal tile with rounded corners.
    dx, dy = u - 0.5, v - 0.5
    r = math.hypot(dx, dy)
    corner = max(abs(dx), abs(dy)) > 0.47 and r > 0.62
    if corner:
        return (0, 0, 0, 0)
    angle = math.atan2(dy, dx) + math.pi / 2
    spikes = 0.22 + 0.12 * math.cos(5 * angle)
    if r < spikes:
        return (255, 214, 64, 255)
    return band((32, 178, 170, 255), (20, 96, 140, 255), v // 0.125 * 0.125)


def dress_icon(u, v):
    # A pink gown on a lilac tile.
    dx = abs(u - 0.5)
    body = 0.18 < v < 0.85 and dx < 0.06 + (v - 0.18) * 0.45 * (v > 0.45) + 0.04
    head = math.hypot(u - 0.5, v - 0.13) < 0.07
    if body or head:
        return (255, 95, 162, 255)
    return band((200, 170, 255, 255), (140, 100, 220, 255), v // 0.125 * 0.125)


def stripes_banner(u, v):
    # The second picture: diagonal stripes in two warm colours.
    return (255, 140, 60, 255) if int((u + v) * 8) % 2 else (255, 200, 90, 255)


if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    png(os.path.join(HERE, "star-main.png"), 256, star_icon)
    png(os.path.join(HERE, "star-vice.png"), 256, stripes_banner)
    png(os.path.join(HERE, "gown-main.png"), 256, dress_icon)
