#pragma once

#include "ui/ClickablePicture.h"

class QWidget;
class Sound;

// The two kinds of press feedback the windows share.
namespace PressedLook {

// A picture that has a second picture for its pressed look: the pressed one stands in
// for `seconds` (the event loop goes on meanwhile), then the normal one comes back.
void swap(QWidget* normal, QWidget* pressed, double seconds);

} // namespace PressedLook

// An icon pressed for an action: its border switched, the hourglass and the click cue
// to its end as it is made; its own border and the arrow back when it is released,
// which happens at the latest when the object goes, so every way out of an action
// releases the icon. An icon without a border gets a single line while pressed; one
// that has a border (`normal`) loses it.
class IconPress {
public:
    IconPress(ClickablePicture* icon, Sound& sound, ClickablePicture::Border normal = ClickablePicture::Border::None);
    ~IconPress();
    IconPress(const IconPress&) = delete;
    IconPress& operator=(const IconPress&) = delete;

    void release();

private:
    ClickablePicture* m_icon;
    ClickablePicture::Border m_normal;
    bool m_released = false;
};
