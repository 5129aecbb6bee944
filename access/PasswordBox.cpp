#include "access/PasswordBox.h"

PasswordBox::PasswordBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setEchoMode(QLineEdit::Password);
    // The styles draw a dot of their own; these windows have always shown stars.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    setPalette(p);
}

void PasswordBox::setTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

void PasswordBox::forget() {
    // setText, not clear(): clear() is an undoable edit and leaves the old text behind.
    setText(QString());
}
