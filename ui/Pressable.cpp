#include "ui/Pressable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {

const char kProperty[] = "quorvelPressable";

// A button to assistive technology: pressing it clicks the control, queued, so a long
// action (a punch with its pauses) never runs inside the accessibility call.
class PressableAccessible : public QAccessibleWidget {
public:
    explicit PressableAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (object && object->isWidgetType() && object->property(kProperty).toBool())
        return new PressableAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

namespace Pressable {

void enable(QWidget* control, const QString& accessibleName) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    control->setProperty(kProperty, true);
    // An interface made for it before (a description set earlier makes one) is dropped,
    // so the next one asked for is the button.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(control);
        old && !dynamic_cast<PressableAccessible*>(old))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    // Tab only: a mouse click must not move the focus and change what the window looks like.
    control->setFocusPolicy(Qt::TabFocus);
    control->setAccessibleName(accessibleName);
}

bool isPressable(const QWidget* control) {
    return control->property(kProperty).toBool();
}

bool isPressKey(const QKeyEvent* event) {
    if (event->isAutoRepeat() || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

void paintFocus(QWidget* control, QPainter& painter) {
    if (!control->hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(control);
    option.rect = control->rect().adjusted(2, 2, -2, -2);
    control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, control);
}

} // namespace Pressable
