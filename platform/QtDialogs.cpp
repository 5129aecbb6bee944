#include "platform/QtDialogs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <limits>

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

QtDialogs::Owner QtDialogs::owner() {
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = m_handedBack && m_handedBack->isVisible() ? m_handedBack.data() : nullptr;
    return {window, window ? window->focusWidget() : nullptr};
}

// With no window manager nobody else does this: Qt gave the box the X input focus with
// the parent as the revert target, and a box's parent is the root window, so when it
// unmaps the root gets the keyboard. Qt takes that focus-in for no window of its own,
// leaves no window active, and the menu bar's Alt shortcuts stay dead until a click.
// Asking for activation sets the X focus on the owner (or, under a window manager, asks
// the manager to), and the control that had the focus gets it again.
void QtDialogs::giveKeyboardBack(const Owner& owner) {
    m_handedBack = owner.window;
    if (!owner.window || !owner.window->isVisible())
        return;
    owner.window->activateWindow();
    if (owner.focus && owner.focus->window() == owner.window && owner.focus->isVisible() && owner.focus->isEnabled())
        owner.focus->setFocus(Qt::ActiveWindowFocusReason);
}

namespace {

// A box as a screen reader meets it: an alert named by its title, its text as its value,
// as Qt's own box gives them, but without the icon's picture, a nameless image that says
// nothing the text does not. The icon is the box's one label that holds no text.
class BoxAccessible : public QAccessibleWidget {
public:
    explicit BoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? box()->text() : name;
        }
        case QAccessible::Value:
            return box()->text();
        case QAccessible::Help:
            return box()->informativeText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return int(parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = parts();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QMessageBox* box() const { return static_cast<QMessageBox*>(widget()); }
    QList<QWidget*> parts() const {
        QList<QWidget*> out;
        for (QObject* object : box()->children()) {
            auto* part = qobject_cast<QWidget*>(object);
            if (!part || part->isWindow())
                continue;
            if (auto* label = qobject_cast<QLabel*>(part); label && label->text().isEmpty())
                continue;
            out << part;
        }
        return out;
    }
};

QAccessibleInterface* boxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QMessageBox") && object && object->isWidgetType())
        return new BoxAccessible(static_cast<QMessageBox*>(object));
    return nullptr;
}

void installBoxFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(boxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// With no window manager (a kiosk PC) a box has no frame, and its grey runs into the
// grey window behind it, which then looks cut off; a thin edge of its own sets it apart.
// Only the box itself is matched, so its buttons and text keep the style's own look.
const QString kEdge = QStringLiteral("%1 { border: 1px solid palette(shadow); }");
const QString kAnswerTo = QStringLiteral("Answer: %1");

} // namespace

Answer QtDialogs::message(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton,
                          const QString& title) {
    installBoxFactory();
    const Owner over = owner();
    QMessageBox box(over.window);
    box.setObjectName(QStringLiteral("quorvelMessageBox"));
    box.setWindowRole(box.objectName());
    box.setStyleSheet(kEdge.arg(QStringLiteral("QMessageBox")));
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
    const Answer answer = fromStandard(box.standardButton(box.clickedButton()), onEscape);
    giveKeyboardBack(over);
    return answer;
}

QString QtDialogs::prompt(const QString& prompt, const QString& title, const QString& defaultText) {
    const Owner over = owner();
    QInputDialog dialog(over.window);
    dialog.setObjectName(QStringLiteral("quorvelPrompt"));
    dialog.setWindowRole(dialog.objectName());
    dialog.setStyleSheet(kEdge.arg(QStringLiteral("QInputDialog")));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    // A prompt without a title is still named for a screen reader, as the program.
    if (title.isEmpty())
        dialog.setAccessibleName(kAppName);
    dialog.setLabelText(prompt);
    // The dialog's label would take text that looks like markup as rich text.
    if (auto* label = dialog.findChild<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // A name may be longer than QLineEdit's default cap; cutting it silently would store
    // a name other than the one typed.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        // Named after the question it answers, so it is not a second copy of the label beside it.
        edit->setAccessibleName(kAnswerTo.arg(prompt.trimmed()));
    }
    dialog.setTextValue(defaultText);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    const QString answer = accepted ? dialog.textValue() : QString();
    giveKeyboardBack(over);
    return answer;
}
