#!/usr/bin/python3
# Plays the user in front of GNOME's remote-desktop permission dialog, through
# the accessibility bus as a screen reader would: ticks "Allow remote
# interaction" and presses "Share", for every such dialog until it is killed,
# and says "shared" on stdout after each.
# The session runs the portal with LANGUAGE=C, so the names are English.
import time

import pyatspi
from gi.repository import GLib


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def dialog_controls():
    try:
        return find_dialog_controls()
    except GLib.Error:  # a window went away while it was looked at
        return None, None


def find_dialog_controls():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != 'xdg-desktop-portal-gnome':
            continue
        found = list(nodes(app))
        boxes = [n for n in found if n.getRoleName() == 'check box']
        shares = [n for n in found if n.getRoleName() == 'push button' and (n.name or '').endswith('Share')]
        if boxes and shares:
            return boxes[0], shares[0]
    return None, None


def sensitive(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


while True:
    box, share = dialog_controls()
    if box is None:
        time.sleep(0.2)
        continue
    if not box.getState().contains(pyatspi.STATE_CHECKED):
        box.queryAction().doAction(0)
    # "Share" becomes usable once the tick has gone through.
    for _ in range(50):
        time.sleep(0.1)
        box, share = dialog_controls()
        if share is None or sensitive(share):
            break
    if share is not None:
        share.queryAction().doAction(0)
        print('shared', flush=True)
    time.sleep(0.5)
