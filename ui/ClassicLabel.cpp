/*
 * Draws a word-wrapped label with optional fill and border and turns mouse and keyboard input into
 * clicked(). Mouse events go through m_click, which decides what counts as a click; a press key
 * goes through click(), and only while the label is pressable. Focus changes trigger a repaint
 * because paintEvent() depends on hasFocus().
 */
#include "ui/ClassicLabel.h"

#include "ui/Pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClassicLabel::ClassicLabel(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignTop | Qt::AlignHCenter);
}

QColor ClassicLabel::textColour() const {
    return palette().color(QPalette::WindowText);
}

void ClassicLabel::setTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void ClassicLabel::setBordered(bool bordered) {
    m_bordered = bordered;
    const int m = bordered ? 1 : 0;
    setContentsMargins(m, m, m, m);
    update();
}

void ClassicLabel::setFill(const QColor& colour) {
    m_fill = colour;
    update();
}

void ClassicLabel::paintEvent(QPaintEvent* event) {
    // The fill must be painted before QLabel draws, or it would cover the text.
    if (m_fill.isValid()) {
        QPainter p(this);
        p.fillRect(rect(), m_fill);
    }
    QLabel::paintEvent(event);
    if (m_bordered || hasFocus()) {
        QPainter p(this);
        if (m_bordered) {
            p.setPen(QPen(QColor(0, 0, 0), 0));
            // An outline reaches one pixel past the given size, so a 100 by 20 label needs 99 by
            // 19 to keep its right and bottom edges visible.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        Pressable::paintFocus(this, p);
    }
}

void ClassicLabel::mousePressEvent(QMouseEvent* event) {
    if (!m_click.press(event))
        QLabel::mousePressEvent(event);
}

void ClassicLabel::mouseReleaseEvent(QMouseEvent* event) {
    bool clicked = false;
    if (!m_click.release(event, this, &clicked))
        QLabel::mouseReleaseEvent(event);
    if (clicked)
        Q_EMIT this->clicked();
}

void ClassicLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The release after the second press then finds no press pending and gives no second click.
    m_click.cancel();
    event->accept();
}

void ClassicLabel::keyPressEvent(QKeyEvent* event) {
    if (Pressable::isPressable(this) && Pressable::isPressKey(event)) {
        event->accept();
        click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClassicLabel::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    update();
}

void ClassicLabel::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    update();
}
