#pragma once

#include <QAccessible>

class QWidget;

// What a screen reader is told about our own controls beyond what Qt works out for
// itself: pieces left out of the tree, a role, the states "checked" and "unavailable",
// and the label that names a control. Each is kept on the widget, and the one
// accessibility factory here reads it whenever assistive technology asks, so it can
// be set at any time. Served are labels (ClassicLabel), picture boxes, plain widgets,
// frames and dialogs; Qt's own interface stays for anything else (a text box, a
// button, a message box), and a call for one of those returns false.
namespace Accessible {

// A decoration (a rule, a frame, a filler, a divider, a picture that says nothing) is
// left out of its parent's children, so a screen reader never stops on it. Nothing
// changes on screen.
bool hideDecoration(QWidget* piece);
bool isDecoration(const QWidget* piece);

// The role a screen reader gives the control in place of Qt's own, such as
// QAccessible::StatusBar for a reminder that comes and goes.
bool setRole(QWidget* control, QAccessible::Role role);

// A control whose on and off is shown by colour: checkable, and checked while on. A
// change is announced (a state-changed event).
bool setChecked(QWidget* control, bool checked);

// Unavailable to assistive technology (state disabled, not focusable) while it looks
// as it did; a change is announced. Tab skipping it is the caller's focus policy.
bool setUnavailable(QWidget* control, bool unavailable);
bool isUnavailable(const QWidget* control);

// `label` names `control`: the control is labelled by it and the label is a label for
// the control, both ways in the relations a screen reader reads.
bool setLabelledBy(QWidget* control, QWidget* label);

// Makes sure `control` is served by the factory here; a control made pressable (see
// Pressable) is then a button with a press action.
bool serve(QWidget* control);
bool isServed(const QWidget* control);

} // namespace Accessible
