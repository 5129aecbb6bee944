/*
 * Gives chosen widgets an accessibility interface of the program's own and keeps what it reports
 * as dynamic properties on the widgets. serve() installs factory() on first use and marks a
 * widget; when Qt next needs an interface for it, factory() sees the mark and makes a
 * ServedAccessible. The setters call serve() first and then store a property, which the interface
 * reads afresh on each query, so no copy has to be kept in step.
 */
#include "ui/Accessible.h"

#include "ui/Pressable.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace {

// An unset property reads as an invalid QVariant, which converts to false. kRole and kChecked are
// tested with isValid() because there unset differs from zero or false.
const char kServed[] = "quorvelAccessible";
const char kDecoration[] = "quorvelDecoration";
const char kRole[] = "quorvelRole";
const char kChecked[] = "quorvelChecked"; // absent: not checkable
const char kUnavailable[] = "quorvelUnavailable";
const char kLabelledBy[] = "quorvelLabelledBy";
const char kLabelFor[] = "quorvelLabelFor";

using Controls = QList<QPointer<QWidget>>;

// The role Qt itself gives a widget whose nearest Qt class is one we stand in for:
// a label, a plain widget or frame, a dialog. Our own classes (no Q and a capital)
// are passed over; any other Qt class keeps its own interface.
std::optional<QAccessible::Role> plainRole(const QWidget* widget) {
    // Walks from the widget's own class up through its bases. A ClassicLabel is passed over by
    // name and then matches QLabel, giving StaticText; a QLineEdit stops at its own name and gives
    // nothing, though QWidget lies above it.
    for (const QMetaObject* mo = widget->metaObject(); mo; mo = mo->superClass()) {
        if (mo == &QLabel::staticMetaObject)
            return QAccessible::StaticText;
        if (mo == &QDialog::staticMetaObject)
            return QAccessible::Dialog;
        if (mo == &QFrame::staticMetaObject || mo == &QWidget::staticMetaObject)
            return QAccessible::Client;
        // Tested after the pointer comparisons, since the names QLabel, QDialog, QFrame and
        // QWidget would pass this test too and end the walk empty.
        const char* name = mo->className();
        if (name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z')
            return std::nullopt;
    }
    return std::nullopt;
}

// Null both when no label was set and when the label has since been destroyed, because the
// property holds a QPointer.
QWidget* labelOf(const QWidget* control) {
    return control->property(kLabelledBy).value<QPointer<QWidget>>();
}

Controls labelledBy(const QWidget* label) {
    return label->property(kLabelFor).value<Controls>();
}

class ServedAccessible : public QAccessibleWidget {
public:
    ServedAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::Role role() const override {
        const QVariant role = widget()->property(kRole);
        if (role.isValid())
            return QAccessible::Role(role.toInt());
        return Pressable::isPressable(widget()) ? QAccessible::Button : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // The shown text is only a fallback, so an accessible name set on the widget takes
        // precedence.
        if (t == QAccessible::Name && text.isEmpty()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget()))
                text = label->text();
        }
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant checked = widget()->property(kChecked);
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        if (Pressable::isPressable(widget()))
            s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        // Comes after the focus policy is read, so an unavailable control reports not focusable
        // even while its policy accepts focus.
        if (Accessible::isUnavailable(widget())) {
            s.disabled = true;
            s.focusable = false;
        }
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            if (QWidget* label = labelOf(widget()))
                related.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
        }
        if (match & QAccessible::Labelled) {
            for (const QPointer<QWidget>& control : labelledBy(widget())) {
                // A destroyed control stays in the list as a null pointer.
                if (control)
                    related.append({QAccessible::queryAccessibleInterface(control), QAccessible::Labelled});
            }
        }
        return related;
    }

    // Decorations are left out; every other child is as Qt finds it.
    int childCount() const override { return shownChildren().size(); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> children = shownChildren();
        return index >= 0 && index < children.size() ? children[index] : nullptr;
    }
    // Uses the same filtered list as child(), so both agree: with children A, a decoration and B,
    // B has index 1 and the decoration gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        return shownChildren().indexOf(const_cast<QAccessibleInterface*>(child));
    }

    // A pressable control is a button: pressing it clicks it, queued, so a long action
    // (a punch with its pauses) never runs inside the accessibility call.
    QStringList actionNames() const override {
        if (Pressable::isPressable(widget()))
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (Pressable::isPressable(widget())) {
            // The call goes by method name, so the widget's class must expose click() to the
            // meta-object system, as ClassicLabel and ClickablePicture do with Q_INVOKABLE.
            if (action == pressAction())
                QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QList<QAccessibleInterface*> shownChildren() const {
        QList<QAccessibleInterface*> children;
        const int count = QAccessibleWidget::childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            auto* piece = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
            if (child && !(piece && Accessible::isDecoration(piece)))
                children << child;
        }
        return children;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->property(kServed).toBool())
        return nullptr;
    const std::optional<QAccessible::Role> role = plainRole(widget);
    return role ? new ServedAccessible(widget, *role) : nullptr;
}

// The flags in `changed` say which states changed, not their new values; those are read from
// state(), so the property must be written before this is called.
void announce(QWidget* control, QAccessible::State changed) {
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

namespace Accessible {

bool serve(QWidget* control) {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    if (!plainRole(control)) {
        qWarning("accessibility: %s (%s) keeps Qt's own interface", qPrintable(control->objectName()),
                 control->metaObject()->className());
        return false;
    }
    if (control->property(kServed).toBool())
        return true;
    // Must precede the query below: factory() refuses unmarked widgets, and with no interface
    // cached yet the query itself creates ours, which the cast then spares.
    control->setProperty(kServed, true);
    // An interface Qt made for it before (setting a description makes one) is dropped,
    // so the next one asked for is ours.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(control);
        old && !dynamic_cast<ServedAccessible*>(old))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    return true;
}

bool isServed(const QWidget* control) {
    return control->property(kServed).toBool();
}

bool hideDecoration(QWidget* piece) {
    QWidget* parent = piece->parentWidget();
    // The filter sits in the parent's interface, so it is the parent that must be served, not the
    // piece.
    if (!parent || !serve(parent))
        return false;
    piece->setProperty(kDecoration, true);
    return true;
}

bool isDecoration(const QWidget* piece) {
    return piece->property(kDecoration).toBool();
}

bool setRole(QWidget* control, QAccessible::Role role) {
    if (!serve(control))
        return false;
    control->setProperty(kRole, int(role));
    return true;
}

bool setChecked(QWidget* control, bool checked) {
    if (!serve(control))
        return false;
    // Read before the write for the comparison below. Calls with true, true, false announce only
    // the third: the first has no earlier value and the second changes nothing.
    const QVariant before = control->property(kChecked);
    control->setProperty(kChecked, checked);
    // The first setting is how the control starts, not a change.
    if (before.isValid() && before.toBool() != checked) {
        QAccessible::State changed;
        changed.checked = true;
        announce(control, changed);
    }
    return true;
}

bool setUnavailable(QWidget* control, bool unavailable) {
    if (!serve(control))
        return false;
    // An unset property counts as available, so a first call with false stores and announces
    // nothing.
    if (isUnavailable(control) == unavailable)
        return true;
    control->setProperty(kUnavailable, unavailable);
    QAccessible::State changed;
    changed.disabled = true;
    changed.focusable = true;
    announce(control, changed);
    return true;
}

bool isUnavailable(const QWidget* control) {
    return control->property(kUnavailable).toBool();
}

bool setLabelledBy(QWidget* control, QWidget* label) {
    if (!serve(control) || !serve(label))
        return false;
    // Moving a control from label A to label B takes it off A's list, or A would go on claiming to
    // label it.
    if (QWidget* before = labelOf(control); before && before != label) {
        Controls named = labelledBy(before);
        named.removeAll(control);
        before->setProperty(kLabelFor, QVariant::fromValue(named));
    }
    control->setProperty(kLabelledBy, QVariant::fromValue(QPointer<QWidget>(label)));
    Controls named = labelledBy(label);
    // Keeps a repeated call with the same pair from listing the control twice.
    if (!named.contains(control))
        named.append(control);
    label->setProperty(kLabelFor, QVariant::fromValue(named));
    return true;
}

} // namespace Accessible
