#pragma once

#include "core/CardRoster.h"

#include <QFile>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Drives one window as a person would: finds its controls by name and clicks them
// through the window, so the control under the point gets the event. A test class
// takes it as a second base and names its window once.
class WindowDriver {
public:
    void setWindow(QWidget* window) { m_window = window; }

    QWindow* handle() const { return m_window->windowHandle(); }
    // A control's centre in the window's coordinates.
    QPoint centreOf(const QWidget* control) const { return control->mapTo(m_window, control->rect().center()); }
    template <class T> T* child(const char* name) const {
        T* control = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void click(const QWidget* control) const {
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, centreOf(control));
    }
    void click(const char* name) const { click(child<QWidget>(name)); }

private:
    QWidget* m_window = nullptr;
};

// Files a test lays out in its working directory.
inline void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The roster files of the ten cards: card n carries names[n - 1]; a missing or empty
// name leaves the card free.
inline void writeRoster(const QStringList& names) {
    for (int n = 1; n <= CardRoster::kCards; ++n) {
        QFile::remove(rosterFileName(n));
        if (n <= names.size() && !names[n - 1].isEmpty())
            writeFile(rosterFileName(n), names[n - 1].toLatin1() + "\r\n");
    }
}
