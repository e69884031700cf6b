#!/usr/bin/python3
"""Moves the pointer onto a point of the map through wayvnc and finds the
cursor's picture around it: the pixels near the point in which sway's
screenshot (grim) differs from one taken with the pointer far away. The
middle of their extent must be the pointer's own device pixel.

    cursor_ring.py VNC_SOCKET POINT SCALE WORK_FOLDER

POINT is the device pixel (POINT, POINT). Exits 0 when the cursor is centred.
"""

import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, sys.argv[4])
import rfb_click  # noqa: E402  (beside this script in the work folder)


def screenshot(path):
    subprocess.run(["grim", "-t", "ppm", path], check=True)
    with open(path, "rb") as picture:
        data = picture.read()
    # P6, width, height, 255, each after one white space.
    header = data.split(maxsplit=4)
    return int(header[1]), data[len(data) - int(header[1]) * int(header[2]) * 3:]


def main():
    vnc, point, scale, work = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
    # The cursor image is 32 logical pixels square; a cursor placed wrongly
    # reaches out of this square and so shows off centre.
    reach = int(16 * scale) + 2
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.connect(vnc)
        width, height = rfb_click.handshake(connection)
        # Into the map from beside the point, so that the window sees it enter;
        # the shot before the map's tooltip would come.
        rfb_click.pointer(connection, 0, point - 5, point - 5)
        time.sleep(0.3)
        rfb_click.pointer(connection, 0, point, point)
        time.sleep(0.2)
        _, over = screenshot(os.path.join(work, "over.ppm"))
        rfb_click.pointer(connection, 0, width - 10, height - 10)
        time.sleep(0.5)
        _, away = screenshot(os.path.join(work, "away.ppm"))
    changed = []
    for y in range(point - reach, point + reach + 1):
        for x in range(point - reach, point + reach + 1):
            index = 3 * (y * width + x)
            if over[index:index + 3] != away[index:index + 3]:
                changed.append((x, y))
    if not changed:
        print("no cursor near %d,%d" % (point, point))
        return 1
    xs = [x for x, _ in changed]
    ys = [y for _, y in changed]
    middle = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
    print("scale %g: pointer at device pixel %d,%d; the cursor over %d..%d x %d..%d, "
          "its middle %g,%g" % (scale, point, point, min(xs), max(xs), min(ys), max(ys),
                                middle[0], middle[1]))
    return 0 if middle == (point, point) else 1


if __name__ == "__main__":
    sys.exit(main())
