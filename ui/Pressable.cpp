#include "ui/Pressable.h"

#include "ui/Accessible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

const char kProperty[] = "quorvelPressable";

// The focus mark: a black ring two pixels in from the edge, with a white one just
// outside it, so it stands out at well over 3:1 on a light face and on a dark picture
// alike, inside the control's own pixels.
const QColor kMarkDark{0, 0, 0};
const QColor kMarkLight{255, 255, 255};

} // namespace

namespace Pressable {

void enable(QWidget* control, const QString& accessibleName) {
    control->setProperty(kProperty, true);
    Accessible::serve(control);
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
    // Shown once the keyboard has moved the focus, as the style's own mark was.
    QStyleOption option;
    option.initFrom(control);
    if (!(option.state & QStyle::State_KeyboardFocusChange))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarkLight, 0));
    painter.drawRect(control->rect().adjusted(1, 1, -2, -2));
    painter.setPen(QPen(kMarkDark, 0));
    painter.drawRect(control->rect().adjusted(2, 2, -3, -3));
    painter.restore();
}

} // namespace Pressable
