#!/usr/bin/python3
"""Clicks once at a point of a VNC server's screen, as a person at a VNC
client would: the RFB 3.8 handshake without authentication, then a move to
the point, a press and a release of the left button.

    rfb_click.py UNIX_SOCKET X Y
"""

import socket
import struct
import sys
import time


def receive(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise ConnectionError("the server closed the connection")
        data += chunk
    return data


def handshake(connection):
    version = receive(connection, 12)
    if not version.startswith(b"RFB "):
        raise ConnectionError("not an RFB server: %r" % version)
    connection.sendall(b"RFB 003.008\n")
    (count,) = struct.unpack("B", receive(connection, 1))
    if count == 0:
        (length,) = struct.unpack(">I", receive(connection, 4))
        raise ConnectionError(receive(connection, length).decode(errors="replace"))
    types = receive(connection, count)
    if 1 not in types:
        raise ConnectionError("the server wants authentication: types %r" % list(types))
    connection.sendall(struct.pack("B", 1))
    (result,) = struct.unpack(">I", receive(connection, 4))
    if result != 0:
        raise ConnectionError("the server refused the connection")
    connection.sendall(struct.pack("B", 1))  # shared
    width, height = struct.unpack(">HH", receive(connection, 4))
    receive(connection, 16)  # pixel format
    (name_length,) = struct.unpack(">I", receive(connection, 4))
    receive(connection, name_length)
    return width, height


def pointer(connection, buttons, x, y):
    connection.sendall(struct.pack(">BBHH", 5, buttons, x, y))


def main():
    path, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.connect(path)
        width, height = handshake(connection)
        if not (0 <= x < width and 0 <= y < height):
            raise SystemExit("(%d, %d) is off the %dx%d screen" % (x, y, width, height))
        # A move first, so that the client under the pointer sees it arrive.
        pointer(connection, 0, x, y)
        time.sleep(0.3)
        pointer(connection, 1, x, y)
        time.sleep(0.1)
        pointer(connection, 0, x, y)
        time.sleep(0.3)
    print("clicked at %d,%d of %dx%d" % (x, y, width, height))


if __name__ == "__main__":
    main()
