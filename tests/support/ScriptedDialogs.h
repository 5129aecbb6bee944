#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

// Message boxes and prompts answered from a script. Every box and prompt is recorded
// with everything it was asked to show. A box or prompt with no scripted answer fails
// the running test at once instead of blocking it.
class ScriptedDialogs : public Dialogs {
public:
    struct Box {
        QString text;
        Buttons buttons;
        BoxIcon icon;
        Answer defaultButton;
        QString title;
    };
    struct Prompt {
        QString prompt;
        QString title;
        QString defaultText;
    };

    QList<Box> boxes;
    QList<Prompt> prompts;
    QQueue<Answer> answers;     // for message boxes
    QQueue<QString> typedTexts; // for prompts; the empty text stands for Cancel
    // Runs while a box is up, where the real box would wait for the user.
    std::function<void(const Box&)> onBox;

    Answer message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                   const QString& title) override;
    QString prompt(const QString& prompt, const QString& title, const QString& defaultText) override;

    // True (and the test failed) when a box or prompt came without an answer.
    bool unscripted = false;
};
