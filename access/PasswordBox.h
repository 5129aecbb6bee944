#pragma once

#include <QLineEdit>

// A text box for a password: a "*" for every character typed (whatever the style's own
// mask character is), a white face, and no copy, cut or drag of its text.
class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    PasswordBox(const QString& name, QWidget* parent);

    void setTextColour(const QColor& colour);

    // Empties the box and its undo history, which would otherwise keep the text.
    void forget();
};
