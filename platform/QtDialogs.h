#pragma once

#include "core/Dialogs.h"

// Message boxes and the text prompt as real Qt dialogs, modal over the active window.
// Their objectNames ("quorvelMessageBox", "quorvelPrompt") let tests find them.
class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                   const QString& title = kAppName) override;
    QString prompt(const QString& prompt, const QString& title = kAppName,
                   const QString& defaultText = QString()) override;
};
