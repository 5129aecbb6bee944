#pragma once

#include "ui/ClickTracker.h"

#include <QColor>
#include <QLabel>

// A label as the clock's layouts expect it: text at the top, centred or left, always
// wrapping at word boundaries, an optional one-pixel border and an optional solid
// background (transparent otherwise). The text colour is a plain property so the
// program logic can test it. Emits clicked() on a press and release over it; the
// second press of a double-click is not a second click.
class ClassicLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClassicLabel(const QString& name, QWidget* parent);

    QColor textColour() const;
    void setTextColour(const QColor& colour);

    void setBordered(bool bordered);
    bool isBordered() const { return m_bordered; }

    // An invalid colour means transparent.
    void setFill(const QColor& colour);
    QColor fill() const { return m_fill; }

    // What a click does, from the keyboard or assistive technology.
    Q_INVOKABLE void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bordered = false;
    ClickTracker m_click;
    QColor m_fill;
};
