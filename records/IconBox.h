#pragma once

#include "ui/ClickablePicture.h"

class QSvgRenderer;

// A picture box sized to the icon it holds: the icon at its own size in the middle, a
// border round it (flat and one pixel wide, or sunken and two), the rest filled with
// the box's colour. Clicks as every picture of the program.
class IconBox : public ClickablePicture {
    Q_OBJECT
public:
    IconBox(const QString& name, const QString& accessibleName, const QString& svgResource, int iconSize, bool flat,
            QWidget* parent);

    bool hasIcon() const;
    bool isFlat() const { return m_flat; }
    // The icon's place inside the box.
    QRect iconRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_icon;
    int m_iconSize;
    bool m_flat;
};
