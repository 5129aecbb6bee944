/*
 * Gives press feedback in two ways: one widget stands in for another during a pause, or an icon
 * keeps a changed border for as long as an object holds it.
 */
#include "ui/PressedLook.h"

#include "core/Module1.h"
#include "ui/BusyPointer.h"

#include <QPointer>

namespace {
const QString kClickCue = QStringLiteral("sparkhit.wav");
}

namespace PressedLook {

void swap(QWidget* normal, QWidget* pressed, double seconds) {
    normal->hide();
    pressed->show();
    Pause(seconds);
    pressed->hide();
    normal->show();
}

} // namespace PressedLook

IconPress::IconPress(ClickablePicture* icon, Sound& sound, ClickablePicture::Border normal)
    : m_icon(icon), m_normal(normal) {
    m_icon->setBorder(normal == ClickablePicture::Border::None ? ClickablePicture::Border::Single
                                                               : ClickablePicture::Border::None);
    m_icon->repaint(); // the cue blocks painting, so show the pressed look now
    BusyPointer::busy();
    playCue(sound, kClickCue);
}

IconPress::~IconPress() {
    release();
}

void IconPress::release() {
    // The flag lets the destructor follow an explicit release without setting the arrow again,
    // which would end an hourglass started in between.
    if (m_released)
        return;
    m_released = true;
    m_icon->setBorder(m_normal);
    BusyPointer::arrow();
}
