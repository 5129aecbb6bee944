/*
 * Turns recorded message boxes into strings for comparison. The overload taking a
 * ScriptedDialogs::Box and okBoxText both go through the first boxText, so an expected line and a
 * recorded one are built from the same format and can differ only in their values.
 */
#pragma once

#include "tests/support/ScriptedDialogs.h"

#include <QStringList>

// A recorded box as one line, so a whole run of boxes compares (and fails) readably:
// "[text] Ok, Stop, default Ok, title [Quorvel]".
inline QString boxText(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                       const QString& title = QStringLiteral("Quorvel")) {
    const auto answer = [](Answer a) {
        switch (a) {
        case Answer::Ok:
            return QStringLiteral("Ok");
        case Answer::Cancel:
            return QStringLiteral("Cancel");
        case Answer::Yes:
            return QStringLiteral("Yes");
        case Answer::No:
            return QStringLiteral("No");
        }
        // Reached only by a value outside the four cases; the line then shows "?" as its default.
        return QStringLiteral("?");
    };
    // Whatever is neither Ok nor OkCancel reads as YesNo, and below, whatever is neither None nor
    // Question reads as Stop.
    const QString buttonText = buttons == Buttons::Ok         ? QStringLiteral("Ok")
                               : buttons == Buttons::OkCancel ? QStringLiteral("OkCancel")
                                                              : QStringLiteral("YesNo");
    const QString iconText = icon == BoxIcon::None       ? QStringLiteral("no icon")
                             : icon == BoxIcon::Question ? QStringLiteral("Question")
                                                         : QStringLiteral("Stop");
    // One arg() call fills all five places at once, so a "%2" inside the box's own text stays as
    // it is.
    return QStringLiteral("[%1] %2, %3, default %4, title [%5]")
        .arg(text, buttonText, iconText, answer(defaultButton), title);
}

// The plain OK box most messages are.
inline QString okBoxText(const QString& text) {
    return boxText(text, Buttons::Ok, BoxIcon::None, Answer::Ok);
}

inline QString boxText(const ScriptedDialogs::Box& box) {
    return boxText(box.text, box.buttons, box.icon, box.defaultButton, box.title);
}

inline QStringList boxTexts(const ScriptedDialogs& dialogs) {
    QStringList out;
    for (const ScriptedDialogs::Box& box : dialogs.boxes)
        out << boxText(box);
    return out;
}
