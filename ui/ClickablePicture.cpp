/*
 * Paints a box in layers, fill first, then the SVG, the border and the focus mark, and reports
 * clicks and double-clicks on it. Single clicks are judged by m_click from press and release,
 * while a press key calls click() directly if the box is pressable.
 */
#include "ui/ClickablePicture.h"

#include "ui/Pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <qdrawutil.h>

ClickablePicture::ClickablePicture(const QString& name, const QString& svgResource, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    if (!svgResource.isEmpty()) {
        // The box is the renderer's parent and so deletes it. An unreadable resource only logs a
        // warning; hasPicture() then stays false and the box still paints its fill and border.
        m_renderer = new QSvgRenderer(svgResource, this);
        if (!m_renderer->isValid())
            qWarning("picture %s: cannot read %s", qPrintable(name), qPrintable(svgResource));
    }
}

bool ClickablePicture::hasPicture() const {
    return m_renderer && m_renderer->isValid();
}

void ClickablePicture::setBorder(Border border) {
    if (m_border == border)
        return;
    m_border = border;
    update();
}

void ClickablePicture::setFill(const QColor& colour) {
    m_fill = colour;
    update();
}

void ClickablePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_fill.isValid())
        p.fillRect(rect(), m_fill);
    // Drawn from the vector every time, so it is sharp at any device pixel ratio.
    if (hasPicture())
        m_renderer->render(&p, QRectF(rect()));
    switch (m_border) {
    case Border::None:
        break;
    case Border::Single:
        // Antialiasing is wanted for the picture but would blur a one-pixel line, so it is
        // switched off before the border is drawn.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0, 0, 0), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Border::Sunken:
        p.setRenderHint(QPainter::Antialiasing, false);
        qDrawShadePanel(&p, rect(), palette(), true, 1);
        break;
    }
    Pressable::paintFocus(this, p);
}

void ClickablePicture::mousePressEvent(QMouseEvent* event) {
    if (!m_click.press(event))
        QWidget::mousePressEvent(event);
}

void ClickablePicture::mouseReleaseEvent(QMouseEvent* event) {
    bool clicked = false;
    if (!m_click.release(event, this, &clicked))
        QWidget::mouseReleaseEvent(event);
    // Emitted last, when m_click has already been reset.
    if (clicked)
        Q_EMIT this->clicked();
}

void ClickablePicture::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A double-click arrives as press, release, double-click, release: the first release emits
        // clicked(), this emits doubleClicked(), and the last release finds nothing pending.
        m_click.cancel();
        event->accept();
        Q_EMIT doubleClicked();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ClickablePicture::keyPressEvent(QKeyEvent* event) {
    if (Pressable::isPressable(this) && Pressable::isPressKey(event)) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickablePicture::focusInEvent(QFocusEvent* event) {
    // Repaints so that the focus mark appears, and focusOutEvent() does the same to remove it.
    QWidget::focusInEvent(event);
    update();
}

void ClickablePicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
