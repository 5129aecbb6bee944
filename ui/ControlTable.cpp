/*
 * Applies a table row to a control that already exists: text, font, accessible name and position.
 * The build() templates call dress() for each control they make and addItem() for each menu item,
 * and dress() ends in place(), which can also be called alone to restore the layout.
 */
#include "ui/ControlTable.h"

#include "ui/ClassicFonts.h"
#include "ui/Twips.h"

#include <QMenu>

namespace ControlTable {

void dress(QWidget* control, const Control& row) {
    // The cast is unchecked and relies on the row's kind matching the member's type, which
    // wellFormed() tests.
    if (row.kind == Kind::LeftLabel)
        static_cast<ClassicLabel*>(control)->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    if (row.caption) {
        const QString caption = QString::fromLatin1(row.caption);
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(caption);
        else if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setText(caption);
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
            edit->setPlainText(caption);
    }
    if (row.font.family)
        control->setFont(ClassicFonts::font(QString::fromLatin1(row.font.family), row.font.points, row.font.bold,
                                            row.font.italic, row.font.underline));
    if (row.accessibleName)
        control->setAccessibleName(QString::fromLatin1(row.accessibleName));
    place(control, row);
}

void place(QWidget* control, const Control& row) {
    const Rect& at = row.at;
    if (row.kind == Kind::Line) {
        // The rule's pixels sit one above its line and the rest below, a pixel longer
        // than drawn so its last point shows.
        const QRect r = Twips::rect(at.left, at.top, at.width, 0);
        // With a top of 10 and a thickness of 2 the rule covers pixel rows 9 and 10.
        control->setGeometry(r.left(), r.top() - 1, r.width() + 1, at.height);
        return;
    }
    Twips::place(control, at.left, at.top, at.width, at.height);
}

QAction* addItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace ControlTable
