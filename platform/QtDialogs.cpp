#include "platform/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton toStandard(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons toStandard(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// What Esc or closing the box means: the answer that does nothing.
Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    }
    return Answer::Ok;
}

QMessageBox::Icon toQt(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return QMessageBox::NoIcon;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

Answer fromStandard(QMessageBox::StandardButton button, Answer fallback) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return fallback;
    }
}

} // namespace

Answer QtDialogs::message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                          const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("quorvelMessageBox"));
    box.setWindowTitle(title);
    // Plain text: our messages are shown exactly as written, spaces and all.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(toQt(icon));
    box.setStandardButtons(toStandard(buttons));

    const Answer onEscape = escapeAnswer(buttons);
    box.setEscapeButton(toStandard(onEscape));
    box.setDefaultButton(toStandard(defaultButton));

    box.exec();
    return fromStandard(box.standardButton(box.clickedButton()), onEscape);
}

QString QtDialogs::prompt(const QString& prompt, const QString& title, const QString& defaultText) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("quorvelPrompt"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    // The dialog's label would take text that looks like markup as rich text.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultText);

    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}
