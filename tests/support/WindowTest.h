#pragma once

#include "core/CardRoster.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "tests/support/WindowDriver.h"

#include <QObject>

// The one fixture of every window test: the doubles, the navigator and the cards, each
// reset before every test function, and a test that leaves a scripted answer or typed
// text unused fails (it would otherwise feed the next test). A test class derives from
// it and puts its own per-test steps in setUp() and tearDown(), not in init() and
// cleanup(), which belong to the fixture.
class WindowTest : public QObject, protected WindowDriver {
    Q_OBJECT

protected:
    TestServices t;
    RecordingNavigator navigator;
    CardRoster roster;

    // After the doubles were reset.
    virtual void setUp() {}
    // Before the check for unused answers.
    virtual void tearDown() {}

private Q_SLOTS:
    void init();
    void cleanup();
};
