#!/usr/bin/python3
"""Checks over the real accessibility bus (AT-SPI) what a screen reader is
told about the running application. Started by scripts/atspi-check.sh, which
runs the application with one decision "Move" (pro "Sunshine" 8, con "Rent" 3)
on a virtual display with its own session and accessibility bus.

Reads the pencil button, the verdict and the +/- halves, then presses the
add half under the pros (through its AT-SPI action), reads the reason
editor's star row as a slider, sets it to 8, types a reason and saves, and
waits for the verdict's name-change event. Exits 0 when everything reads as
expected, 1 with the failures listed otherwise."""

import sys
import time

import pyatspi
from gi.repository import GLib

APP = "quorvane-tallyra"
failures = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def application(timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == APP:
                return app
        time.sleep(0.2)
    return None


def find(root, role, name=None, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        for node in walk(root):
            if node.getRoleName() == role and (name is None or node.name == name):
                return node
        time.sleep(0.2)
    return None


def press(node):
    """Presses through the AT-SPI action. A button that opens a modal dialog
    answers only once the dialog has closed, so no answer is waited for."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in ("press", "click"):
            pyatspi.setTimeout(1000, 15000)
            try:
                action.doAction(i)
            except GLib.GError:
                pass
            finally:
                pyatspi.setTimeout(25000, 15000)
            return True
    failures.append(f"{node.name}: no press action")
    return False


def main():
    app = application()
    if app is None:
        print(f"{APP} did not appear on the accessibility bus")
        return 1

    pencil = find(app, "push button", "Edit decision")
    print("buttons:", sorted({n.name for n in walk(app) if n.getRoleName() == "push button"}))
    check("pencil button", pencil is not None, True)
    for half in ("Add", "Remove"):
        check(f"{half} half", find(app, "push button", half) is not None, True)
    verdict = find(app, "label", 'In favour of "Move" by a margin of 62%')
    check("verdict label", verdict is not None, True)

    # The add half under the pros is the second "Add" in the window's order
    # (after the decision's own pair).
    adds = [n for n in walk(app) if n.getRoleName() == "push button" and n.name == "Add"]
    check("add halves", len(adds), 3)
    if len(adds) == 3:
        adds.sort(key=lambda n: (n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y,
                                 n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x))
        press(adds[1])

    slider = find(app, "slider", "Rating")
    check("star row slider", slider is not None, True)
    if slider is None:
        return report()
    value = slider.queryValue()
    check("slider value", value.currentValue, 5.0)
    check("slider range", (value.minimumValue, value.maximumValue), (1.0, 10.0))
    print(f"slider {slider.name!r}: {value.currentValue:g} in {value.minimumValue:g}..{value.maximumValue:g}")
    value.currentValue = 8
    deadline = time.time() + 5
    while slider.queryValue().currentValue != 8.0 and time.time() < deadline:
        time.sleep(0.1)
    check("slider value after setting", slider.queryValue().currentValue, 8.0)
    text = slider.queryValue().text if hasattr(slider.queryValue(), "text") else None
    if text is not None:
        check("slider value text", text, "8 of 10")

    field = find(app, "text")
    check("reason field", field is not None, True)
    save = find(app, "push button", "Save")
    check("Save button", save is not None, True)
    if field is None or save is None or verdict is None:
        return report()

    names = []
    loop = GLib.MainLoop()

    def on_event(event):
        if event.source is not None and event.source.getRoleName() == "label":
            names.append(event.source.name)
            if event.source.name.startswith("In favour") and "by a margin of 81%" in event.source.name:
                loop.quit()

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
    field.queryEditableText().setTextContents("Sea air")
    press(save)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, "object:property-change:accessible-name")
    print("verdict name changes:", names)
    check("verdict name-change event",
          'In favour of "Move" by a margin of 81%' in names, True)
    return report()


def report():
    for failure in failures:
        print("FAIL:", failure)
    print("atspi-check:", "passed" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
