/*
 * Converts layout twips to pixels by the primary screen's vertical DPI, or 96 without a usable
 * one, and applies them to widgets.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace Twips {

static double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

int toPx(int twips) {
    return int(std::lround(twips * logicalDpi() / 1440.0));
}

QRect rect(int left, int top, int width, int height) {
    // Each value is rounded on its own: at 96 DPI, left 100 and width 100 give 7 + 7 = 14, while
    // toPx(200) is 13.
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}

void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(rect(left, top, width, height));
}

void move(QWidget* widget, int left, int top) {
    widget->move(toPx(left), toPx(top));
}

void resize(QWidget* widget, int width, int height) {
    widget->resize(toPx(width), toPx(height));
}

} // namespace Twips
