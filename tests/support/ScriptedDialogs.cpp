/*
 * Records each box or prompt first, then takes the next queued answer, first in, first out.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QTest>

Answer ScriptedDialogs::message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                                const QString& title) {
    boxes.append({text, buttons, icon, defaultButton, title});
    // Runs before the queue is checked, so the callback can still supply this box's answer.
    if (onBox)
        onBox(boxes.last());
    if (answers.isEmpty()) {
        unscripted = true;
        QTest::qFail(qPrintable(QStringLiteral("unscripted message box: ") + text), __FILE__, __LINE__);
        // qFail marks the test failed but returns here, so the caller still needs an answer its
        // buttons offer: No, Cancel or Ok.
        return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok);
    }
    return answers.dequeue();
}

QString ScriptedDialogs::prompt(const QString& prompt, const QString& title, const QString& defaultText) {
    prompts.append({prompt, title, defaultText});
    if (typedTexts.isEmpty()) {
        unscripted = true;
        QTest::qFail(qPrintable(QStringLiteral("unscripted prompt: ") + prompt), __FILE__, __LINE__);
        return QString();
    }
    return typedTexts.dequeue();
}
