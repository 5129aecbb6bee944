#pragma once

#include <QRect>

class QWidget;

// Layouts are drawn in twips (1440 to the inch); a pixel is twips x logical DPI / 1440,
// so 15 twips at 96 DPI. Qt scales logical pixels for high-DPI screens by itself.
namespace Twips {

int toPx(int twips);
QRect rect(int left, int top, int width, int height);
void place(QWidget* widget, int left, int top, int width, int height);
void move(QWidget* widget, int left, int top);
void resize(QWidget* widget, int width, int height);

} // namespace Twips
