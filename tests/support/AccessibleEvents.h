#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <functional>

// What a screen reader would be told while it lives: accessibility switched on as an
// assistive technology switches it on, and every event Qt hands on recorded instead
// of sent to the bus. Offscreen Qt has no bus, so this turns on the platform's own
// accessibility, as Qt's own accessibility tests do (a test linking Qt6::GuiPrivate).
class AccessibleEvents {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::State changed; // of a state change
    };

    AccessibleEvents() {
        s_current = this;
        platform()->setActive(true);
        QAccessible::installUpdateHandler(&AccessibleEvents::record);
    }
    ~AccessibleEvents() {
        QAccessible::installUpdateHandler(nullptr);
        platform()->setActive(false);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    QList<Event> events;
    // Runs as each event comes, where the screen reader would hear it.
    std::function<void(const Event&)> onEvent;

    // The events of one object, in order, as their types.
    QList<QAccessible::Event> of(const QObject* object) const {
        QList<QAccessible::Event> types;
        for (const Event& e : events) {
            if (e.object == object)
                types << e.type;
        }
        return types;
    }
    // The state changes of one object, each as the states that changed.
    QList<QAccessible::State> stateChangesOf(const QObject* object) const {
        QList<QAccessible::State> changes;
        for (const Event& e : events) {
            if (e.object == object && e.type == QAccessible::StateChanged)
                changes << e.changed;
        }
        return changes;
    }

private:
    static QPlatformAccessibility* platform() {
        QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!accessibility)
            qFatal("this platform has no accessibility to switch on");
        return accessibility;
    }
    static void record(QAccessibleEvent* event) {
        if (!s_current)
            return;
        QAccessible::State changed;
        if (event->type() == QAccessible::StateChanged)
            changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        s_current->events << Event{event->type(), event->object(), changed};
        if (s_current->onEvent)
            s_current->onEvent(s_current->events.last());
    }

    static inline AccessibleEvents* s_current = nullptr;
};
