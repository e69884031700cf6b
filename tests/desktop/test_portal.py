#!/usr/bin/python3
"""The desktop portal's Screenshot.PickColor as the tests script it.

Owns org.freedesktop.portal.Desktop on the session bus it is started on, and
org.example.TintwellTestPortal, whose Script method sets how the next picks
are answered and whose Calls method tells what the client did. Prints "ready"
once it owns both names.
"""

import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DESKTOP_NAME = "org.freedesktop.portal.Desktop"
DESKTOP_PATH = "/org/freedesktop/portal/desktop"
SCREENSHOT = "org.freedesktop.portal.Screenshot"
REQUEST = "org.freedesktop.portal.Request"
CONTROL_NAME = "org.example.TintwellTestPortal"
CONTROL_PATH = "/org/example/TintwellTestPortal"
CONTROL = "org.example.TintwellTestPortal"

# What PickColor does, by the name the tests give:
#   colour               returns the request, then answers 0 with the colour
#   colour-before-reply  answers 0 with the colour before its own reply
#   other-handle         returns a request path of its own and answers there
#                        a little later, as a user's click would
#   response1, response2 answers 1 or 2 with no results
#   no-colour            answers 0 with no `color`
#   error                replies with a D-Bus error
#   silent               returns the request and never answers
#   no-reply             never replies to the call at all
BEHAVIOURS = {"colour", "colour-before-reply", "other-handle", "response1",
              "response2", "no-colour", "error", "silent", "no-reply"}


def request_path(sender, token):
    return "%s/request/%s/%s" % (DESKTOP_PATH, sender[1:].replace(".", "_"), token)


class Request(dbus.service.Object):
    def __init__(self, bus, path, calls):
        super().__init__(bus, path)
        self.path = path
        self.calls = calls

    @dbus.service.method(REQUEST, in_signature="", out_signature="")
    def Close(self):
        self.calls.append(("Close", "", "", self.path))
        self.remove_from_connection()

    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Desktop(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, DESKTOP_PATH)
        self.bus = bus
        self.behaviour = "colour"
        self.colour = (0.0, 0.0, 0.0)
        self.version = 2
        self.calls = []
        self.requests = []
        self.withheld = []
        self.other_handles = 0
        # How long Get waits before it answers, in ms; negative: never.
        self.version_delay = 0

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v",
                         async_callbacks=("reply", "error"))
    def Get(self, interface, name, reply, error):
        # version 0 stands for a portal without the Screenshot interface.
        if interface != SCREENSHOT or self.version == 0:
            error(dbus.exceptions.DBusException(
                "No such interface '%s'" % interface,
                name="org.freedesktop.DBus.Error.InvalidArgs"))
            return
        if name != "version":
            error(dbus.exceptions.DBusException(
                "No such property '%s'" % name,
                name="org.freedesktop.DBus.Error.InvalidArgs"))
            return
        version = dbus.UInt32(self.version)
        if self.version_delay < 0:
            self.withheld.append((reply, error))
        elif self.version_delay == 0:
            reply(version)
        else:
            def answer_late():
                reply(version)
                return False
            GLib.timeout_add(self.version_delay, answer_late)

    @dbus.service.method(SCREENSHOT, in_signature="sa{sv}", out_signature="o",
                         sender_keyword="sender", async_callbacks=("reply", "error"))
    def PickColor(self, parent_window, options, sender, reply, error):
        token = str(options.get("handle_token", ""))
        path = request_path(sender, token)
        self.calls.append(("PickColor", str(parent_window), token, path))
        if self.behaviour == "error":
            error(dbus.exceptions.DBusException(
                "The screen cannot be read", name="org.freedesktop.portal.Error.Failed"))
            return
        if self.behaviour == "no-reply":
            # Kept so that the call stays open until the client gives up.
            self.withheld.append((reply, error))
            return
        if self.behaviour == "other-handle":
            self.other_handles += 1
            path = "%s/request/old_style/%d" % (DESKTOP_PATH, self.other_handles)
        request = Request(self.bus, path, self.calls)
        self.requests.append(request)
        if self.behaviour == "colour-before-reply":
            self.answer(request)
            reply(dbus.ObjectPath(path))
            return
        reply(dbus.ObjectPath(path))
        if self.behaviour == "other-handle":
            # The client can only subscribe to that path once it has the reply.
            GLib.timeout_add(100, self.answer, request)
        elif self.behaviour != "silent":
            GLib.idle_add(self.answer, request)

    def answer(self, request):
        if self.behaviour in ("response1", "response2"):
            request.Response(dbus.UInt32(int(self.behaviour[-1])),
                             dbus.Dictionary({}, signature="sv"))
        elif self.behaviour == "no-colour":
            request.Response(dbus.UInt32(0), dbus.Dictionary({}, signature="sv"))
        else:
            colour = dbus.Struct([dbus.Double(c) for c in self.colour], signature="ddd")
            request.Response(dbus.UInt32(0),
                             dbus.Dictionary({"color": colour}, signature="sv"))
        return False


class Control(dbus.service.Object):
    def __init__(self, bus, desktop, loop):
        super().__init__(bus, CONTROL_PATH)
        self.desktop = desktop
        self.loop = loop

    # Sets how PickColor answers from now on, and forgets the calls made.
    @dbus.service.method(CONTROL, in_signature="sadu", out_signature="")
    def Script(self, behaviour, colour, version):
        if behaviour not in BEHAVIOURS:
            raise dbus.exceptions.DBusException("unknown behaviour " + behaviour)
        self.desktop.bus.request_name(DESKTOP_NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)
        self.desktop.behaviour = str(behaviour)
        self.desktop.colour = tuple(float(c) for c in colour) if colour else (0.0, 0.0, 0.0)
        self.desktop.version = int(version)
        self.desktop.version_delay = 0
        self.desktop.calls.clear()

    # From now on the version is answered `delay` ms late; negative: never.
    @dbus.service.method(CONTROL, in_signature="i", out_signature="")
    def DelayVersion(self, delay):
        self.desktop.version_delay = int(delay)

    # Each call as (method, parent_window, handle_token, request path).
    @dbus.service.method(CONTROL, in_signature="", out_signature="a(ssss)")
    def Calls(self):
        return dbus.Array([dbus.Struct(call, signature="ssss") for call in self.desktop.calls],
                          signature="(ssss)")

    # An answer on a request path from this connection, which is not the portal's.
    @dbus.service.method(CONTROL, in_signature="sddd", out_signature="")
    def AnswerAsImpostor(self, path, red, green, blue):
        message = dbus.lowlevel.SignalMessage(path, REQUEST, "Response")
        message.append(dbus.UInt32(0), dbus.Dictionary(
            {"color": dbus.Struct([dbus.Double(red), dbus.Double(green), dbus.Double(blue)],
                                  signature="ddd")}, signature="sv"))
        self.connection.send_message(message)

    # No portal on the bus until the next Script or TakePortalName.
    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def ReleasePortalName(self):
        self.desktop.bus.release_name(DESKTOP_NAME)

    # The portal's name taken again, as by a portal that has just started.
    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def TakePortalName(self):
        self.desktop.bus.request_name(DESKTOP_NAME, dbus.bus.NAME_FLAG_DO_NOT_QUEUE)

    @dbus.service.method(CONTROL, in_signature="", out_signature="")
    def Quit(self):
        self.loop.quit()


def main():
    DBusGMainLoop(set_as_default=True)
    loop = GLib.MainLoop()
    # The portal's answers come from one connection, the impostor's from another.
    portal_bus = dbus.SessionBus()
    control_bus = dbus.bus.BusConnection(dbus.bus.BUS_SESSION)
    desktop = Desktop(portal_bus)
    control = Control(control_bus, desktop, loop)
    portal_name = dbus.service.BusName(DESKTOP_NAME, portal_bus, do_not_queue=True)
    control_name = dbus.service.BusName(CONTROL_NAME, control_bus, do_not_queue=True)
    print("ready", flush=True)
    loop.run()
    del portal_name, control_name


if __name__ == "__main__":
    sys.exit(main())
