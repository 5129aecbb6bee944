/*
 * Drives one help label from an event filter put on the registered controls. Registration fills
 * two text tables and a set of hiding areas, all keyed by object address, and eventFilter looks
 * the watched object up in them. A text it finds goes through offer to showText, which sets it and
 * resizes the label by heightFor. Hiding areas are checked before the on/off flag, the texts only
 * after it.
 */
#include "ui/HoverHelp.h"

#include "ui/BusyPointer.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

HoverHelp::HoverHelp(QLabel* label, QObject* parent) : QObject(parent), m_label(label) {
    // This height is the floor for later fits, so the label needs its laid-out size by now, or
    // setMinimumHeight must follow.
    m_minimumHeight = label->height();
}

void HoverHelp::add(QWidget* control, const QString& text) {
    m_texts.insert(control, text);
    // The same words for a screen reader as for the eye.
    control->setAccessibleDescription(text);
    // Without tracking, Qt reports moves only while a button is held, so a move within the control
    // could not bring a hidden label back.
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void HoverHelp::addFocusText(QWidget* control, const QString& text) {
    m_focusTexts.insert(control, text);
    control->installEventFilter(this);
}

void HoverHelp::addHider(QWidget* area) {
    m_hiders.insert(area);
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

QString HoverHelp::textFor(const QWidget* control) const {
    return m_texts.value(control);
}

void HoverHelp::setOn(bool on) {
    m_on = on;
    if (on) {
        fitLabel();
        m_label->show();
    } else {
        m_label->hide();
    }
}

void HoverHelp::reset() {
    m_on = false;
    m_label->clear();
    m_label->hide();
    fitLabel();
}

int HoverHelp::heightFor(const QString& text) const {
    const QMargins m = m_label->contentsMargins();
    const int textWidth = m_label->width() - m.left() - m.right();
    // The 100000 only leaves room for wrapping downwards. With a floor of 30 and no margins, a
    // text 39 high gives 41; an empty one gives 2, so 30.
    const QRect r = m_label->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000),
                                                        int(m_label->alignment()) | Qt::TextWordWrap, text);
    const int needed = (text.isEmpty() ? 0 : r.height()) + m.top() + m.bottom() + 2;
    return std::max(m_minimumHeight, needed);
}

int HoverHelp::fitWindow(QMainWindow* window, QSize drawn, int margin) const {
    int tallest = 0;
    for (const QString& text : m_texts)
        tallest = std::max(tallest, heightFor(text));
    for (const QString& text : m_focusTexts)
        tallest = std::max(tallest, heightFor(text));
    const int menuHeight = window->menuBar()->sizeHint().height();
    // For a drawn height of 300, menu bar 20, label at 200, tallest text 90 and margin 10, the
    // window becomes 320 high and 300 is returned.
    const int height = std::max(drawn.height(), menuHeight + m_label->y() + tallest + margin);
    window->setFixedSize(drawn.width(), height);
    return height - menuHeight;
}

void HoverHelp::fitLabel() {
    m_label->resize(m_label->width(), heightFor(m_label->text()));
}

void HoverHelp::showText(const QString& text) {
    m_label->setText(text);
    fitLabel();
    m_label->show();
}

void HoverHelp::offer(const QString& text) {
    // Moves arrive in a stream, so an unchanged text skips the new layout.
    if (m_label->text() != text)
        showText(text);
    else if (m_label->isHidden())
        m_label->show();
}

bool HoverHelp::eventFilter(QObject* watched, QEvent* event) {
    // Only a real move: a control hiding under a still pointer must not end an hourglass.
    if (event->type() == QEvent::MouseMove && m_hiders.contains(watched)) {
        m_label->hide();
        BusyPointer::arrow();
        return QObject::eventFilter(watched, event);
    }
    if (!m_on)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const auto it = m_texts.constFind(watched);
        if (it != m_texts.constEnd())
            offer(*it);
    } else if (event->type() == QEvent::FocusIn) {
        // The keyboard moving there is the keyboard's hover; a window handing the focus
        // back as it opens or comes forward is not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            // A focus text wins over the hover text; with neither, the empty result leaves the
            // label alone.
            const QString text = m_focusTexts.value(watched, m_texts.value(watched));
            if (!text.isEmpty())
                offer(text);
        }
    }
    return QObject::eventFilter(watched, event);
}
