#pragma once

#include <QIcon>
#include <QString>

namespace WindowIcon {

// The icon a taskbar and a title bar show, drawn from the SVG at `svgPath` at the sizes
// they use. A QIcon of the SVG itself would load Qt's SVG icon engine and render every
// size the window manager is offered before the window maps: milliseconds of every start.
QIcon fromSvg(const QString& svgPath);

} // namespace WindowIcon
