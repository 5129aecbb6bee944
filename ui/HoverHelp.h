#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

class QLabel;
class QMainWindow;
class QWidget;

// Hover help of one window: while it is on, moving the pointer over a control that
// has a help text puts that text into the window's help label and shows it, and so
// does the keyboard moving the focus to it (Tab, Shift+Tab, a shortcut). Moving
// elsewhere leaves the last text standing. The label keeps its width and grows
// downwards to fit the text, never below its laid-out height.
class HoverHelp : public QObject {
    Q_OBJECT
public:
    HoverHelp(QLabel* label, QObject* parent);

    void add(QWidget* control, const QString& text);
    // A text shown only when `control` takes the keyboard focus, never on hover: for a
    // text box whose help belongs to the label beside it.
    void addFocusText(QWidget* control, const QString& text);
    // Moving over `area` (a bare background, a text box) hides the label and puts the
    // arrow back, whether help is on or off; help stays as it was.
    void addHider(QWidget* area);
    QString textFor(const QWidget* control) const;

    bool isOn() const { return m_on; }
    // On shows the label with whatever text it has; off hides it. The text is kept.
    void setOn(bool on);
    // Off, hidden and emptied: how a window starts.
    void reset();

    // The height the label takes for the text, at least `minimumHeight`.
    int heightFor(const QString& text) const;
    void setMinimumHeight(int pixels) { m_minimumHeight = pixels; }

    // Fixes the window's size at `drawn` (its outer size, menu bar included), made taller
    // when the label, which grows downwards from where it stands, would cut off the
    // longest of the texts; `margin` is the room kept below it. Returns the height left
    // below the menu bar.
    int fitWindow(QMainWindow* window, QSize drawn, int margin) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showText(const QString& text);
    // A control's text reached by a hover or by the focus: shown, unless it already is.
    void offer(const QString& text);
    void fitLabel();

    QLabel* m_label;
    QHash<const QObject*, QString> m_texts;
    QHash<const QObject*, QString> m_focusTexts;
    QSet<const QObject*> m_hiders;
    bool m_on = false;
    int m_minimumHeight = 0;
};
