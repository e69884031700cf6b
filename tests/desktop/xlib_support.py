"""The X server as the pick checks meet it, through libX11 itself (ctypes):
windows of a known colour in the visual's own pixel format, and whether
another client can take the pointer and the keyboard."""
import ctypes
import ctypes.util
import os

_x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XDefaultVisual.restype = ctypes.c_void_p
_x11.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCreateSimpleWindow.restype = ctypes.c_ulong
_x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                     ctypes.c_ulong]
for _name in ("XMapRaised", "XDestroyWindow"):
    getattr(_x11, _name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_int, ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong,
                              ctypes.c_ulong]
_x11.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_int, ctypes.c_ulong]
_x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

GRAB_SUCCESS = 0
GRAB_MODE_ASYNC = 1


class _Visual(ctypes.Structure):
    _fields_ = [("ext_data", ctypes.c_void_p), ("visualid", ctypes.c_ulong),
                ("c_class", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("bits_per_rgb", ctypes.c_int), ("map_entries", ctypes.c_int)]


def _bits(mask):
    return bin(mask).count("1")


def _shift(mask):
    return (mask & -mask).bit_length() - 1


class Display:
    """A connection of the check's own to the server in DISPLAY."""

    def __init__(self):
        self.handle = _x11.XOpenDisplay(os.environ["DISPLAY"].encode())
        if not self.handle:
            raise RuntimeError("cannot open display %s" % os.environ["DISPLAY"])
        self.root = _x11.XDefaultRootWindow(self.handle)
        visual = _Visual.from_address(_x11.XDefaultVisual(self.handle, 0))
        self.masks = (visual.red_mask, visual.green_mask, visual.blue_mask)
        self.depth = _x11.XDefaultDepth(self.handle, 0)

    def close(self):
        _x11.XCloseDisplay(self.handle)

    def channel_bits(self):
        return tuple(_bits(mask) for mask in self.masks)

    def pixel_of(self, colour):
        """The pixel value that shows the 8-bit colour 0xRRGGBB, each channel
        cut to the visual's bits as X's own colour allocation does."""
        value = 0
        for index, mask in enumerate(self.masks):
            channel = (colour >> (16 - 8 * index)) & 0xFF
            wide = channel * 0x101  # X's 16-bit colour value
            value |= (wide >> (16 - _bits(mask))) << _shift(mask)
        return value

    def shown_colour(self, colour):
        """The colour a pixel of `colour` holds on this visual, each channel
        read back to the nearest of 0..255."""
        pixel = self.pixel_of(colour)
        shown = 0
        for mask in self.masks:
            top = (1 << _bits(mask)) - 1
            level = (pixel & mask) >> _shift(mask)
            shown = (shown << 8) | ((level * 255 * 2 + top) // (2 * top))
        return shown

    def paint(self, x, y, width, height, colour):
        """A window of one colour, outside any window manager's reach."""
        window = _x11.XCreateSimpleWindow(self.handle, self.root, x, y, width, height, 0, 0,
                                          self.pixel_of(colour))
        _x11.XMapRaised(self.handle, window)
        _x11.XSync(self.handle, 0)
        return window

    def destroy(self, window):
        _x11.XDestroyWindow(self.handle, window)
        _x11.XSync(self.handle, 0)

    def input_free(self):
        """Whether this client can take the pointer and the keyboard (and
        lets them go at once): no other client holds a grab."""
        pointer = _x11.XGrabPointer(self.handle, self.root, 0, 0, GRAB_MODE_ASYNC,
                                    GRAB_MODE_ASYNC, 0, 0, 0)
        keyboard = _x11.XGrabKeyboard(self.handle, self.root, 0, GRAB_MODE_ASYNC,
                                      GRAB_MODE_ASYNC, 0)
        _x11.XUngrabPointer(self.handle, 0)
        _x11.XUngrabKeyboard(self.handle, 0)
        _x11.XSync(self.handle, 0)
        return pointer == GRAB_SUCCESS and keyboard == GRAB_SUCCESS
