#pragma once

#include "ui/ClickTracker.h"

#include <QColor>
#include <QWidget>

class QSvgRenderer;

// A picture box: an SVG drawn to fill the box, an optional solid background, and a
// border that can be switched at run time (the pressed look of an icon is a single
// border). Emits clicked() and doubleClicked().
class ClickablePicture : public QWidget {
    Q_OBJECT
public:
    enum class Border { None, Single, Sunken };

    // An empty resource gives a picture box with no picture.
    ClickablePicture(const QString& name, const QString& svgResource, QWidget* parent);

    Border border() const { return m_border; }
    void setBorder(Border border);

    void setFill(const QColor& colour);
    bool hasPicture() const;

    // What a click does, from the keyboard or assistive technology.
    Q_INVOKABLE void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSvgRenderer* m_renderer = nullptr;
    Border m_border = Border::None;
    QColor m_fill;
    ClickTracker m_click;
};
