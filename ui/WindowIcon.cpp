/*
 * Renders one SVG into a transparent square image per size and collects them in a single icon.
 */
#include "ui/WindowIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace WindowIcon {

QIcon fromSvg(const QString& svgPath) {
    QSvgRenderer svg(svgPath);
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        // The painter must let go of the image before it is converted.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace WindowIcon
