#!/usr/bin/env python3
"""An assistive client on the AT-SPI bus, as a screen reader is one: turns the bus on, finds the
application named argv[1] (process argv[2]), lists its buttons, presses "Reset meter" through its
action and hears the measured figures change. Prints what it found; exits 0 when everything was
there. With a third argument "absent": only checks that the application stays off the bus the
client has turned on."""
import os
import re
import signal
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

NAME = sys.argv[1]
PID = int(sys.argv[2])
ABSENT = len(sys.argv) > 3 and sys.argv[3] == "absent"
failures = []


def check(ok, what):
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures.append(what)


def bus_status(enable):
    """Sets org.a11y.Status IsEnabled on the session bus, as a reader does at its start."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                         GLib.Variant("b", enable))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def find_application(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == NAME:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def late(figures):
    """The late frames the figures count; -1 when they say none."""
    found = re.search(r"late frames: ([0-9]+)", figures or "")
    return int(found.group(1)) if found else -1


def spin(seconds, until=lambda: False):
    """Runs the GLib loop, where AT-SPI's events arrive, for up to `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not until():
        context.iteration(False)
        time.sleep(0.01)


def main():
    if ABSENT:
        bus_status(True)
        check(find_application(5) is None, "the application stays off the bus it was asked to join")
        return 1 if failures else 0
    # Before the bus is wanted, the program stays off it.
    check(find_application(3) is None, "the application is not on the bus before a client asks")
    bus_status(True)
    app = find_application(15)
    check(app is not None, f"found the application {NAME!r} once the bus is enabled")
    if app is None:
        return 1
    print(f"application {app.get_name()!r}, toolkit {app.get_toolkit_name()!r}, "
          f"{app.get_child_count()} window(s)")
    frame = app.get_child_at_index(0)
    check(frame is not None and frame.get_role() == Atspi.Role.FRAME,
          "its window is a frame")

    # The app sends its tree once it was asked for it: wait for the controls to arrive.
    buttons = []
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        buttons = [n for n, _ in walk(frame)
                   if n.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON)]
        if any(b.get_name() == "Reset meter" for b in buttons):
            break
        time.sleep(0.3)
    print("buttons: " + ", ".join(repr(b.get_name()) for b in buttons))
    reset = next((b for b in buttons if b.get_name() == "Reset meter"), None)
    check(reset is not None, "a button named 'Reset meter'")
    live = None
    for node, _ in walk(frame):
        attributes = node.get_attributes() or {}
        if attributes.get("container-live") == "polite":
            live = node
            break
    check(live is not None, "a polite live region")
    if reset is None or live is None:
        return 1
    states = reset.get_state_set()
    check(states.contains(Atspi.StateType.FOCUSABLE) and states.contains(Atspi.StateType.ENABLED)
          and states.contains(Atspi.StateType.SHOWING), "the button is focusable, enabled, shown")
    extents = reset.get_extents(Atspi.CoordType.SCREEN)
    window = frame.get_extents(Atspi.CoordType.SCREEN)
    check(extents.width > 0 and extents.height > 0 and extents.x >= window.x
          and extents.y >= window.y and extents.x + extents.width <= window.x + window.width
          and extents.y + extents.height <= window.y + window.height,
          f"the button lies inside the window on the screen ({extents.x},{extents.y} "
          f"{extents.width}x{extents.height} in {window.x},{window.y} {window.width}x{window.height})")
    print(f"live region {live.get_role_name()!r} {live.get_name()!r}: "
          f"{live.get_text(0, -1)!r}")

    heard = []

    def on_event(event):
        if event.source == live:
            heard.append((time.monotonic(), event.type, event.any_data))

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:text-changed:insert")
    listener.register("object:property-change:accessible-description")
    spin(0.5)

    # A stall makes a late frame, which the reset must forget.
    os.kill(PID, signal.SIGSTOP)
    time.sleep(0.4)
    os.kill(PID, signal.SIGCONT)
    spin(3, until=lambda: late(live.get_text(0, -1)) >= 1)
    before = live.get_text(0, -1)
    print(f"before the press: {before!r}")
    check(late(before) >= 1, "the figures count the stall's late frame")

    # get_action_name is the one that gives the action's own name (pyatspi's too); its
    # deprecation points at a replacement this version lacks.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        actions = [reset.get_action_name(i) for i in range(reset.get_n_actions())]
    print("its actions: " + ", ".join(actions))
    check("click" in actions, "the button offers 'click'")
    heard.clear()
    pressed = time.monotonic()
    check(reset.do_action(actions.index("click")) if "click" in actions else False,
          "pressed 'Reset meter' through its action")
    # The figures are said at most once a second; a few seconds hold several changes.
    spin(4, until=lambda: len([h for h in heard if h[1].endswith("insert")]) >= 2)
    inserts = [h for h in heard if h[1] == "object:text-changed:insert"]
    for at, kind, data in heard[:6]:
        print(f"  +{at - pressed:.2f} s {kind}: {data!r}")
    check(len(inserts) >= 1, f"heard the figures change after the press ({len(inserts)} texts)")
    after = str(inserts[-1][2]) if inserts else live.get_text(0, -1)
    print(f"after the press: {after!r}")
    check(late(after) == 0, "the live figures after the press count no late frame")
    listener.deregister("object:text-changed:insert")
    listener.deregister("object:property-change:accessible-description")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
