# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the data dialog of the running vantrello from the keyboard (German
layout, dead keys included) and reads it back through AT-SPI, as a screen
reader does; then starts a run, pauses and resumes it with the space bar and
the diagram's press action, and hears what the program announces until the
run ends. What the accessibility tree holds and what each part is called is
checked in-process (tests/ui/AccessibleTreeTest.cpp); here it is what comes
through the real bus and keyboard. Exits non-zero with a message on the first
fault."""
import subprocess
import time

import pyatspi
from gi.repository import GLib
from roadkit import fail, poll


def wait_for(what, probe, timeout=120.0):
    value = poll(probe, timeout)
    if value is None:
        fail(what)
    return value


def key(*keys):
    for k in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
        time.sleep(0.25)


def announced(prefix):
    """Waits until the main window's notification tells prefix..., the way
    the program announces; returns the whole text."""
    def probe():
        note = find(main, "notification")
        return note.name if note is not None and note.name.startswith(prefix) else None
    return wait_for("no announcement %r; the last is %r" % (prefix, getattr(find(main, "notification"), "name", None)), probe)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for node in walk(root):
        if node.getRoleName() == role and (name is None or node.name == name):
            return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    return node.queryText().getText(0, -1)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "vantrello":
            return a
    return None


program = wait_for("the program does not show up on the accessibility bus", app)
main = wait_for("no main window", lambda: find(program, "frame", "      Vantrello"))
diagram = wait_for("no diagram", lambda: next(
    (n for n in walk(main) if n.name.startswith("Weg-Zeit-Diagramm")), None))
if "Press" not in actions_of(diagram):
    fail("the diagram offers no press action: %s" % actions_of(diagram))


def shown_dialog():
    f = find(program, "frame", "Daten der Fahrzeuge")
    return f if f and showing(f) else None


# On a busy machine a key sent just after the start can come before the main
# window is active and be lost: Alt+W is pressed again while no dialog shows.
def alt_w_shows_dialog():
    key("alt+w")
    return poll(shown_dialog, 5.0)


dialog = poll(alt_w_shows_dialog) or fail("the dialog did not open")

# The focus starts on "fertig"; three tabs reach the start point.
start = find(dialog, "spin button", "Startpunkt in m")
if start is None:
    fail("no spin button named 'Startpunkt in m'")
key("Tab", "Tab", "Tab")
wait_for("the start point did not get the focus",
         lambda: start.getState().contains(pyatspi.STATE_FOCUSED))
key("5", "dead_circumflex", "2", "dead_circumflex", "e", "dead_acute", "a", "dead_circumflex", "space")
if text_of(start) != "5":
    fail("dead keys put %r into the start point" % text_of(start))

# Pieces of the text as a screen reader asks for them while a pupil types:
# every answer comes at once (Qt's own search looped here for ever).
text = start.queryText()
B = pyatspi
pieces = {(1, B.TEXT_BOUNDARY_WORD_START): ("5", 0, 1), (1, B.TEXT_BOUNDARY_WORD_END): ("5", 0, 1),
          (1, B.TEXT_BOUNDARY_SENTENCE_START): ("5", 0, 1), (1, B.TEXT_BOUNDARY_CHAR): ("", 1, 1),
          (0, B.TEXT_BOUNDARY_CHAR): ("5", 0, 1), (0, B.TEXT_BOUNDARY_LINE_START): ("5", 0, 1),
          (-1, B.TEXT_BOUNDARY_WORD_START): ("", -1, -1), (2, B.TEXT_BOUNDARY_WORD_END): ("", -1, -1)}
for (offset, boundary), expected in pieces.items():
    got = tuple(text.getTextAtOffset(offset, boundary))
    if got != expected:
        fail("text at offset %d, boundary %d: %r, not %r" % (offset, boundary, got, expected))
for offset in (-1, 0, 1, 2):
    for boundary in (B.TEXT_BOUNDARY_CHAR, B.TEXT_BOUNDARY_WORD_START, B.TEXT_BOUNDARY_WORD_END,
                     B.TEXT_BOUNDARY_SENTENCE_START, B.TEXT_BOUNDARY_SENTENCE_END,
                     B.TEXT_BOUNDARY_LINE_START, B.TEXT_BOUNDARY_LINE_END):
        text.getTextBeforeOffset(offset, boundary)
        text.getTextAfterOffset(offset, boundary)
# The place of a range of the text: any range, up to the whole int range, is
# answered at once as the text's own (Qt's answer looped over the range).
whole = tuple(text.getRangeExtents(0, 1, pyatspi.DESKTOP_COORDS))
if whole[2] <= 0 or whole[3] <= 0:
    fail("the start point's text has no place: %r" % (whole,))
for first, last in [(0, 2**31 - 1), (-2**31, 2**31 - 1), (-5, 1)]:
    got = tuple(text.getRangeExtents(first, last, pyatspi.DESKTOP_COORDS))
    if got != whole:
        fail("the range %d..%d lies at %r, not at the text's %r" % (first, last, got, whole))

# A text that is not a whole number is replaced by 0 when the field is left,
# and the screen reader is told: the field's text changes while the focus
# is already on the next one.
heard = []
def hear(event):
    if event.source == start:
        heard.append(event.type)
def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
pyatspi.Registry.registerEventListener(hear, "object:text-changed:insert")
key("ctrl+a", "period")
wait_for("the decimal point was not taken (%r)" % text_of(start), lambda: text_of(start) == ".")
pump()
del heard[:]
key("Tab")
wait_for("leaving %r in the start point told the reader no new text" % text_of(start),
         lambda: pump() or (text_of(start) == "0" and heard))
pyatspi.Registry.deregisterEventListener(hear, "object:text-changed:insert")
key("shift+Tab")
wait_for("Shift+Tab did not bring the focus back to the start point",
         lambda: start.getState().contains(pyatspi.STATE_FOCUSED))

# The field is left for the menu only in name: 2000 stays as typed.
key("ctrl+a", "2", "0", "0", "0", "alt")
if text_of(start) != "2000":
    fail("tapping Alt left %r in the start point" % text_of(start))
key("Right", "Right", "Return")
wait_for("the keyboard menu did not switch to vehicle 2",
         lambda: find(dialog, "panel", "Daten von Fahrzeug 2:"))


# Vehicle 2 leaves the track after 10 s at 100 m/s; vehicle 1 is beyond it
# from the start at 2000 m.
speed = find(dialog, "spin button", "Anfangsgeschwindigkeit in m/s")
key("Tab")
wait_for("Tab did not reach the speed", lambda: speed.getState().contains(pyatspi.STATE_FOCUSED))
key("ctrl+a", "1", "0", "0", "alt+f")
wait_for("fertig did not close the dialog", lambda: not showing(dialog))

key("alt+s")
announced("Lauf gestartet")
key("space")
announced("Lauf angehalten bei ")
key("space")
announced("Lauf fortgesetzt")
action = diagram.queryAction()
action.doAction(actions_of(diagram).index("Press"))
announced("Lauf angehalten bei ")
key("space")
announced("Lauf fortgesetzt")
marker = wait_for("no marker of vehicle 2", lambda: next(
    (n for n in walk(main) if n.name.startswith("Fahrzeug 2, blau: ")), None))
end = announced("Lauf beendet nach ")
if not end.endswith(" s"):
    fail("the end is told as %r" % end)
wait_for("the blue marker does not say it left the track: %r" % marker.name,
         lambda: marker.name == "Fahrzeug 2, blau: oberhalb der Strecke")

print("screen reader check passed")
