#!/usr/bin/python3
"""The program as a screen reader meets it: an AT-SPI client outside the program's
process, on the accessibility bus the program registered with.

    atspi_client.py PID walk WINDOW
        waits for the shown window named WINDOW and walks its whole tree, hidden parts
        and menus included: no control that takes the focus and no picture may lack a
        name, and no two neighbours (children of one parent) may have the same name.
    atspi_client.py PID press WINDOW CONTROL
        presses (or toggles) the control named CONTROL in that window through its
        action interface; a name that goes on after a comma ("Punch card 1, Ann") counts.
    atspi_client.py PID dump WINDOW
        prints the window's tree: role, name, description and the states that matter.
    atspi_client.py PID gone WINDOW
        waits until no window named WINDOW is shown.
    atspi_client.py PID punch WINDOW CONTROL PHRASE
        listens to the description, name and state events, presses the number box CONTROL
        in that window, then waits until the card label the box is labelled by says PHRASE
        in its description and an event from that label has come in.

Every wait has a limit (WAIT_SECONDS, 10 s unless set); the status is 0 when all is
well and 1 with a line per fault otherwise.
"""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = float(os.environ.get("WAIT_SECONDS", "10"))
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_WINDOW}


class Fault(Exception):
    pass


def pump():
    """Hands the client's queued bus messages (the program's events) to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    """Polls `condition` until it gives something other than None or False."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        pump()
        try:
            found = condition()
        except GLib.Error:
            # A window going away while it is read; try again.
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Fault("gave up after %g s waiting for %s" % (WAIT_SECONDS, what))
        time.sleep(0.05)


def has_state(node, state):
    return node.getState().contains(state)


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def children(node):
    out = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            out.append(child)
    return out


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def shown_window(pid, name):
    app = application(pid)
    if app is None:
        return None
    app.clear_cache()
    for window in children(app):
        if window.name == name and window.getRole() in WINDOW_ROLES and has_state(window, pyatspi.STATE_SHOWING):
            return window
    return None


def wait_window(pid, name):
    return wait_for("the window %r" % name, lambda: shown_window(pid, name))


def walk(node, path, faults, controls):
    seen = {}
    for child in children(node):
        name = child.name.strip()
        where = path + " > " + describe(child)
        if has_state(child, pyatspi.STATE_FOCUSABLE):
            controls.append(child)
            if not name:
                faults.append("%s: takes the focus but has no name" % where)
        if not name and child.getRole() == pyatspi.ROLE_IMAGE:
            faults.append("%s: a picture with no name, which only a decoration would be" % where)
        if name:
            if name in seen:
                faults.append("%s: has the same name as its neighbour %s" % (where, describe(seen[name])))
            else:
                seen[name] = child
        walk(child, where, faults, controls)


def find_control(window, name):
    """The control called `name`, or `name` followed by a comma and more, nearest the window
    (so a button comes before a menu item of the same name)."""
    queue = [window]
    while queue:
        node = queue.pop(0)
        if node.name == name or node.name.startswith(name + ","):
            if node.queryAction() is not None:
                return node
        queue.extend(children(node))
    return None


def action_index(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, n in enumerate(names):
        if n.lower() in wanted:
            return action, i
    raise Fault("%s offers no %s action (it has %s)" % (describe(node), "/".join(wanted), names))


def press(node):
    action, i = action_index(node, ("press", "toggle", "click"))
    if not action.doAction(i):
        raise Fault("%s refused its %s action" % (describe(node), action.getName(i)))


def labelled_by(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0)
    return None


def same(a, b):
    return a.get_process_id() == b.get_process_id() and a.path == b.path


def command_walk(pid, window_name):
    window = wait_window(pid, window_name)
    faults = []
    controls = []
    walk(window, describe(window), faults, controls)
    if not controls:
        faults.append("%s: no control that takes the focus at all" % describe(window))
    if faults:
        raise Fault("\n".join(faults))
    print("walked %s: %d controls, every one named, no neighbours alike" % (describe(window), len(controls)))


def command_press(pid, window_name, control):
    window = wait_window(pid, window_name)
    node = wait_for("%r in %r" % (control, window_name), lambda: find_control(window, control))
    press(node)
    print("pressed %s in %r" % (describe(node), window_name))


def dump(node, depth):
    marks = [m for m, state in (("focusable", pyatspi.STATE_FOCUSABLE), ("showing", pyatspi.STATE_SHOWING),
                                ("sensitive", pyatspi.STATE_SENSITIVE)) if has_state(node, state)]
    print("%s%s desc=%r [%s]" % ("  " * depth, describe(node), node.description, " ".join(marks)))
    for child in children(node):
        dump(child, depth + 1)


def command_dump(pid, window_name):
    dump(wait_window(pid, window_name), 0)


def command_gone(pid, window_name):
    wait_for("the window %r to go" % window_name, lambda: shown_window(pid, window_name) is None)
    print("window %r gone" % window_name)


def command_punch(pid, window_name, control, phrase):
    events = []

    def heard(event):
        events.append(event)

    kinds = (
        "object:property-change:accessible-description",
        "object:property-change:accessible-name",
        "object:state-changed",
    )
    pyatspi.Registry.registerEventListener(heard, *kinds)
    try:
        window = wait_window(pid, window_name)
        box = wait_for("the number box %r" % control, lambda: find_control(window, control))
        card = labelled_by(box)
        if card is None:
            raise Fault("%s is labelled by no card label" % describe(box))
        before = card.description
        if phrase in before:
            raise Fault("the card already says %r before the punch: %r" % (phrase, before))
        pump()
        events.clear()
        press(box)

        def told():
            card.clear_cache()
            if phrase not in card.description:
                return None
            return next((e for e in events if same(e.source, card)), None)

        event = wait_for("the card %r to say %r with an event" % (card.name, phrase), told)
        print("punched %s: the card %r now says %r; heard %s" % (describe(box), card.name, card.description, event.type))
    finally:
        pyatspi.Registry.deregisterEventListener(heard, *kinds)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    pid = int(argv[1])
    command, args = argv[2], argv[3:]
    commands = {
        "walk": (command_walk, 1),
        "press": (command_press, 2),
        "dump": (command_dump, 1),
        "gone": (command_gone, 1),
        "punch": (command_punch, 3),
    }
    if command not in commands or len(args) != commands[command][1]:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        commands[command][0](pid, *args)
    except Fault as fault:
        print("FAIL: %s %s: %s" % (command, " ".join(args), fault), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
