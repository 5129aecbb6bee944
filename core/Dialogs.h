#pragma once

#include "core/AppName.h"

#include <QString>

enum class Buttons { Ok, OkCancel, YesNo };
enum class BoxIcon { None, Question, Stop };
enum class Answer { Ok, Cancel, Yes, No };

// Message boxes and the one-line text prompt. Both are modal and return the user's
// answer; the windows never build boxes of their own.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual Answer message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                           const QString& title = kAppName) = 0;
    // OK and Cancel; Cancel or closing the prompt gives the empty text.
    virtual QString prompt(const QString& prompt, const QString& title = kAppName,
                           const QString& defaultText = QString()) = 0;
};
