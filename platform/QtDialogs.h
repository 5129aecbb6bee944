#pragma once

#include "core/AppName.h"
#include "core/Dialogs.h"

#include <QPointer>
#include <QWidget>

// Message boxes and the text prompt as real Qt dialogs, modal over the active window.
// Their objectNames, also their X11 window roles ("quorvelMessageBox", "quorvelPrompt"),
// let tests find them. When one closes, the window it was opened over gets the keyboard
// back, and the control in it that had the focus. A screen reader meets a box without its
// icon's picture, and the prompt's text box named after the question it answers.
class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                   const QString& title = kAppName) override;
    QString prompt(const QString& prompt, const QString& title = kAppName,
                   const QString& defaultText = QString()) override;

private:
    // The window a box opens over, and its control that had the keyboard.
    struct Owner {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    Owner owner();
    void giveKeyboardBack(const Owner& owner);

    // The window the last box handed the keyboard back to: until the window system
    // confirms that, Qt knows no active window, and a box right after another one
    // (a prompt, then its answer) still belongs to it.
    QPointer<QWidget> m_handedBack;
};
