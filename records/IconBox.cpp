#include "records/IconBox.h"

#include "ui/Pressable.h"

#include <QPainter>
#include <QSvgRenderer>
#include <qdrawutil.h>

IconBox::IconBox(const QString& name, const QString& accessibleName, const QString& svgResource, int iconSize,
                 bool flat, QWidget* parent)
    // The base draws a picture stretched over the whole box; this one draws its own.
    : ClickablePicture(name, QString(), parent), m_icon(new QSvgRenderer(svgResource, this)), m_iconSize(iconSize),
      m_flat(flat) {
    if (!m_icon->isValid())
        qWarning("picture %s: cannot read %s", qPrintable(name), qPrintable(svgResource));
    // What it does, for a screen reader; the window makes it pressable (Tab, Space, Enter).
    setAccessibleName(accessibleName);
}

bool IconBox::hasIcon() const {
    return m_icon->isValid();
}

QRect IconBox::iconRect() const {
    QRect r(0, 0, m_iconSize, m_iconSize);
    r.moveCenter(rect().center());
    return r;
}

void IconBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_flat ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    if (hasIcon()) {
        p.setRenderHint(QPainter::Antialiasing);
        m_icon->render(&p, QRectF(iconRect()));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (m_flat) {
        p.setPen(QPen(QColor(0, 0, 0), 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        qDrawWinPanel(&p, rect(), palette(), true);
    }
    Pressable::paintFocus(this, p);
}
