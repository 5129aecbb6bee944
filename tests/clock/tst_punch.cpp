#include "clock/CardLayout.h"
#include "clock/Form1.h"
#include "core/TimeLog.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestServices.h"
#include "tests/support/WindowDriver.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"
#include "ui/ClassicFonts.h"
#include "ui/ClassicLabel.h"
#include "ui/ClickablePicture.h"
#include "ui/Twips.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMoveEvent>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray logBytes() {
    QFile f(kTimeLogName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<no log>");
    return f.readAll();
}

QByteArray line(const char* name, bool in, const char* time = "9:05:07 AM") {
    return QByteArray(name) + (in ? " >> Clocked in at  " : " >> Clocked out at  ") + time +
           " On ->    3/14/98\r\n\r\n";
}

QPoint px(const CardLayout::Point& p) {
    return Twips::rect(p.left, p.top, 0, 0).topLeft();
}

// Every position a control takes, with the test clock's time when it took it.
class MoveRecorder : public QObject {
public:
    struct Move {
        QPoint at;
        qint64 ms;
    };
    QList<Move> moves;

    MoveRecorder(QWidget* watched, const FixedClock& clock) : m_clock(clock), m_start(clock.now()) {
        watched->installEventFilter(this);
    }
    QList<QPoint> positions() const {
        QList<QPoint> out;
        for (const Move& m : moves)
            out << m.at;
        return out;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move)
            moves << Move{static_cast<QMoveEvent*>(event)->pos(), m_start.msecsTo(m_clock.now())};
        return false;
    }

private:
    const FixedClock& m_clock;
    const QDateTime m_start;
};

} // namespace

class TestPunch : public WindowTest {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form;

    void clickNumber(int card) { click(form->numberBox(card)); }
    // Names on the given cards (index 0 = card 1), then a fresh opening of the window.
    void openWith(const QStringList& names) {
        writeRoster(names);
        form->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

protected:
    void setUp() override {
        QFile::remove(kTimeLogName);
        QDir().rmdir(kTimeLogName);
    }

    void tearDown() override { form->hide(); }

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        ClassicFonts::install();
        form = std::make_unique<Form1>(t.services, roster, navigator);
        setWindow(form.get());
    }

    void travelsTheWholePath_data() {
        QTest::addColumn<int>("card");
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("card %d", n) << n;
    }

    // The card jumps from waypoint to waypoint with a pause between, lies in the slot
    // behind the slot bar while the cue plays, turns red there and comes back.
    void travelsTheWholePath() {
        QFETCH(int, card);
        QStringList names(10, QStringLiteral("Someone"));
        names[card - 1] = QStringLiteral("Ann");
        openWith(names);
        ClassicLabel* label = form->cardLabel(card);
        auto* slotBar = child<ClickablePicture>("Picture1");
        MoveRecorder recorder(label, t.clock);

        QPoint atCue;
        qsizetype pausesAtCue = -1;
        QColor colourAtCue;
        bool busyAtCue = false;
        QWidget* overLabel = nullptr;
        QWidget* inTopStrip = nullptr;
        QWidget* inLeftStrip = nullptr;
        t.sound.onPlay = [&](const QString&) {
            atCue = label->pos();
            pausesAtCue = t.pacer.pauses.size();
            colourAtCue = label->textColour();
            busyAtCue = BusyPointer::isBusy();
            const QRect r = label->geometry();
            QWidget* client = form->clientArea();
            overLabel = client->childAt(r.center() + QPoint(0, 2));
            inTopStrip = client->childAt(r.topLeft() + QPoint(Twips::toPx(300), 0));
            inLeftStrip = client->childAt(r.topLeft() + QPoint(0, Twips::toPx(200)));
        };
        QByteArray logAtSave;
        t.settings.onSave = [&] { logAtSave = logBytes(); };
        clickNumber(card);

        const auto& path = CardLayout::kPunchPath[card - 1];
        QList<QPoint> expected;
        for (const CardLayout::Point& p : path)
            if (expected.isEmpty() || expected.last() != px(p)) // the slot twice is one move
                expected << px(p);
        const QPoint start =
            Twips::rect(CardLayout::kCardStart[card - 1].left, CardLayout::kCardStart[card - 1].top, 0, 0).topLeft();
        const bool startsOnTheWay = expected.first() == start; // card 3 starts on its first waypoint
        if (startsOnTheWay)
            expected.removeFirst();
        QCOMPARE(recorder.positions(), expected);

        // Fourteen pauses of a tenth of a second, one before each move after the first,
        // none between reaching the slot and the cue.
        QCOMPARE(t.pacer.pauses, QList<double>(14, 0.1));
        QCOMPARE(pausesAtCue, 7);
        const auto& moves = recorder.moves;
        QCOMPARE(moves.first().ms, startsOnTheWay ? 100 : 0);
        for (int i = 1; i < moves.size(); ++i)
            QVERIFY2(moves[i].ms - moves[i - 1].ms == 100,
                     qPrintable(QStringLiteral("move %1 came after %2 ms").arg(i).arg(moves[i].ms - moves[i - 1].ms)));

        QCOMPARE(t.sound.played, QStringList{QStringLiteral("cuckoo.wav")});
        QCOMPARE(atCue, px(CardLayout::kSlot));
        QCOMPARE(colourAtCue, Form1::kGreen);
        QVERIFY(busyAtCue);
        QCOMPARE(overLabel, slotBar);
        QCOMPARE(inTopStrip, label);
        QCOMPARE(inLeftStrip, label);

        QCOMPARE(label->pos(), px(path.back()));
        QCOMPARE(label->textColour(), Form1::kRed);
        QCOMPARE(roster.card(card).onClock, QStringLiteral("1"));
        QVERIFY(child<ClassicLabel>("Label15")->isVisible());
        QVERIFY(!BusyPointer::isBusy());
        QCOMPARE(logBytes(), line("Ann", true));
        // The flags follow the line at once, all ten in one write.
        QCOMPARE(t.settings.saves, 1);
        QCOMPARE(logAtSave, line("Ann", true));
        QCOMPARE(t.settings.value(QStringLiteral("Employees"), clockFlagKey(card)), QStringLiteral("1"));
    }

    // The card passes behind the date display on its way.
    void passesBehindTheDate() {
        openWith({QStringLiteral("Ann")});
        ClassicLabel* label = form->cardLabel(1);
        auto* date = child<ClassicLabel>("lbldate");
        bool checked = false;
        // Where the card rests during each pause.
        t.pacer.onPause = [&](double) {
            const QRect overlap = label->geometry() & date->geometry();
            if (!overlap.isEmpty() && form->clientArea()->childAt(overlap.center()) == date)
                checked = true;
        };
        clickNumber(1);
        QVERIFY2(checked, "the card never lay under the date display");
    }

    void restsAtItsLastWaypoint_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("rest");
        QTest::newRow("card 1") << 1 << QPoint(5445, 1275) << QPoint(5475, 1170);
        QTest::newRow("card 2") << 2 << QPoint(5505, 1875) << QPoint(5490, 1875);
        QTest::newRow("card 3") << 3 << QPoint(5490, 2595) << QPoint(5490, 2595);
        QTest::newRow("card 6") << 6 << QPoint(7530, 1215) << QPoint(7530, 1200);
    }

    // Two punches: in, then out; the card ends green where its path ends, and the
    // reminder stays up once shown.
    void restsAtItsLastWaypoint() {
        QFETCH(int, card);
        QFETCH(QPoint, start);
        QFETCH(QPoint, rest);
        QStringList names(10, QString());
        names[card - 1] = QStringLiteral("Bo");
        openWith(names);
        ClassicLabel* label = form->cardLabel(card);
        QCOMPARE(label->pos(), Twips::rect(start.x(), start.y(), 0, 0).topLeft());
        clickNumber(card);
        t.clock.time = QTime(17, 0, 0);
        clickNumber(card);
        QCOMPARE(label->pos(), Twips::rect(rest.x(), rest.y(), 0, 0).topLeft());
        QCOMPARE(label->textColour(), Form1::kGreen);
        QCOMPARE(roster.card(card).onClock, QStringLiteral("0"));
        QVERIFY(child<ClassicLabel>("Label15")->isVisible());
        QCOMPARE(logBytes(), line("Bo", true) + line("Bo", false, "5:00:00 PM"));
        // A new opening puts the card home again.
        form->open();
        QCOMPARE(label->pos(), Twips::rect(start.x(), start.y(), 0, 0).topLeft());
    }

    void cardLoadedRedClocksOut() {
        t.settings.set(QStringLiteral("Employees"), clockFlagKey(4), QStringLiteral("1"));
        openWith({QString(), QString(), QString(), QStringLiteral("Cy")});
        QCOMPARE(form->cardLabel(4)->textColour(), Form1::kRed);
        clickNumber(4);
        QCOMPARE(form->cardLabel(4)->textColour(), Form1::kGreen);
        QCOMPARE(logBytes(), line("Cy", false));
    }

    void freeCardDoesNothing() {
        openWith({QStringLiteral("Ann")});
        const QPoint before = form->cardLabel(2)->pos();
        bool busySeen = false;
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] { busySeen = busySeen || BusyPointer::isBusy(); });
        probe.start(5);
        clickNumber(2);
        QTest::qWait(50);
        QVERIFY(t.pacer.pauses.isEmpty());
        QVERIFY(!busySeen);
        QVERIFY(!BusyPointer::isBusy());
        QVERIFY(t.sound.played.isEmpty());
        QVERIFY(!QFile::exists(kTimeLogName));
        QCOMPARE(form->cardLabel(2)->pos(), before);
        QCOMPARE(form->cardLabel(2)->text(), QStringLiteral("Card 2"));
    }

    void reentrantPunches_data() {
        QTest::addColumn<int>("second");
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("colours"); // cards 1 and 2 afterwards
        // The outer punch reaches the slot after the inner one's 1.4 s and its own 0.7 s.
        // Card 2 runs whole inside card 1's pause; card 1 then finishes.
        QTest::newRow("another card") << 2 << line("Bo", true) + line("Ann", true, "9:05:09 AM") << "rr";
        // The inner punch clocks in; the outer one finds red at the slot and clocks out.
        QTest::newRow("the same card") << 1 << line("Ann", true) + line("Ann", false, "9:05:09 AM") << "gg";
    }

    void reentrantPunches() {
        QFETCH(int, second);
        QFETCH(QByteArray, log);
        QFETCH(QString, colours);
        openWith({QStringLiteral("Ann"), QStringLiteral("Bo")});
        qsizetype clickedInPause = -1;
        // Queued before the first click, so it comes in the first pause the punch makes.
        QMetaObject::invokeMethod(
            this,
            [&] {
                clickedInPause = t.pacer.pauses.size();
                // QTest stamps a click made inside another click's handler with the same time;
                // a point away from the first keeps Qt from taking the pair for a double-click.
                const QWidget* box = form->numberBox(second);
                QTest::mouseClick(handle(), Qt::LeftButton, {}, box->mapTo(form.get(), QPoint(1, 1)));
            },
            Qt::QueuedConnection);
        clickNumber(1);
        QCOMPARE(clickedInPause, 1);
        QCOMPARE(t.pacer.pauses.size(), 28); // the inner punch ran whole, then the outer finished
        QCOMPARE(logBytes(), log);
        QCOMPARE(form->cardLabel(1)->textColour(), colours[0] == 'r' ? Form1::kRed : Form1::kGreen);
        QCOMPARE(form->cardLabel(2)->textColour(), colours[1] == 'r' ? Form1::kRed : Form1::kGreen);
        QCOMPARE(form->cardLabel(1)->pos(), px(CardLayout::kPunchPath[0].back()));
        QCOMPARE(t.sound.played.size(), 2);
        QVERIFY(!BusyPointer::isBusy());
    }

    // A log that cannot be written leaves the card as it was and says so. Only a regular
    // file is appended to: a FIFO must neither block the punch nor take the line.
    void unwritableLogUndoesThePunch_data() {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a directory") << QStringLiteral("dir") << QStringLiteral("Is a directory");
        QTest::newRow("a FIFO nobody reads") << QStringLiteral("fifo") << QStringLiteral("No such device or address");
        QTest::newRow("a FIFO with a reader") << QStringLiteral("fifo+reader") << QStringLiteral("not a regular file");
    }

    void unwritableLogUndoesThePunch() {
        QFETCH(QString, inTheWay);
        QFETCH(QString, reason);
        openWith({QStringLiteral("Ann")});
        const QByteArray path = QFile::encodeName(kTimeLogName);
        int reader = -1;
        if (inTheWay == QLatin1String("dir"))
            QVERIFY(QDir().mkdir(kTimeLogName));
        else
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        if (inTheWay == QLatin1String("fifo+reader"))
            QVERIFY((reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK)) >= 0);
        t.dialogs.answers << Answer::Ok;
        clickNumber(1);
        if (reader >= 0) {
            char byte;
            QCOMPARE(::read(reader, &byte, 1), ssize_t(0)); // nothing came down the FIFO
            ::close(reader);
        }
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const auto& box = t.dialogs.boxes.first();
        QCOMPARE(box.text, QStringLiteral("The punch was not recorded: the file time1.dat could not be written (%1). "
                                          "Please tell the manager, then punch again.")
                               .arg(reason));
        QCOMPARE(box.buttons, Buttons::Ok);
        QCOMPARE(box.icon, BoxIcon::Stop);
        QCOMPARE(box.title, QStringLiteral("Quorvel"));
        QCOMPARE(form->cardLabel(1)->textColour(), Form1::kGreen);
        QCOMPARE(roster.card(1).onClock, QStringLiteral("0"));
        QCOMPARE(t.settings.saves, 0); // nothing to save: the punch did not happen
        QVERIFY(!child<ClassicLabel>("Label15")->isVisible());
        QCOMPARE(form->cardLabel(1)->pos(), px(CardLayout::kPunchPath[0].back()));
        QVERIFY(!BusyPointer::isBusy());

        // Once the log can be written again the same card clocks in, its line written at the
        // slot, after the first punch's 1.4 s and this one's first 0.7 s of travel.
        QVERIFY(QDir().rmdir(kTimeLogName) || QFile::remove(kTimeLogName));
        clickNumber(1);
        QCOMPARE(logBytes(), line("Ann", true, "9:05:09 AM"));
        QCOMPARE(form->cardLabel(1)->textColour(), Form1::kRed);
    }

    // A punch whose flags cannot be saved stands (its line is in the log) and says once
    // that the store failed.
    void failedFlagSaveIsToldAndThePunchStands() {
        openWith({QStringLiteral("Ann")});
        t.settings.failWrites = true;
        t.settings.failReason = QStringLiteral("Permission denied");
        t.dialogs.answers << Answer::Ok;
        clickNumber(1);
        QCOMPARE(logBytes(), line("Ann", true));
        QCOMPARE(t.dialogs.boxes.size(), 1);
        const auto& box = t.dialogs.boxes.first();
        QCOMPARE(box.text, QStringLiteral("The punch is recorded in time1.dat, but the on-clock flags could not be "
                                          "saved in the settings file /home/clerk/.config/Quorvel/Quorvel.ini "
                                          "(Permission denied). The next start of the clock may show cards in the "
                                          "wrong colour."));
        QCOMPARE(box.buttons, Buttons::Ok);
        QCOMPARE(box.icon, BoxIcon::Stop);
        QCOMPARE(box.defaultButton, Answer::Ok);
        QCOMPARE(box.title, QStringLiteral("Quorvel"));
        QCOMPARE(form->cardLabel(1)->textColour(), Form1::kRed);
        QCOMPARE(roster.card(1).onClock, QStringLiteral("1"));
        QCOMPARE(form->cardLabel(1)->pos(), px(CardLayout::kPunchPath[0].back()));
        QVERIFY(!BusyPointer::isBusy());
    }

    // The typed-number punch writes the very line the number box writes.
    void typedNumberPunchIsTheSamePunch() {
        openWith({QString(), QString(), QString(), QString(), QStringLiteral("Eve")});
        t.dialogs.typedTexts << QStringLiteral("5");
        t.dialogs.answers << Answer::Yes;
        MoveRecorder recorder(form->cardLabel(5), t.clock);
        child<QAction>("punchmanual")->trigger(); // queued: the prompt comes from the event loop
        QTRY_COMPARE(logBytes(), line("Eve", true));
        const QByteArray fromMenu = logBytes();
        QCOMPARE(recorder.moves.size(), 15);
        QCOMPARE(form->cardLabel(5)->textColour(), Form1::kRed);

        QFile::remove(kTimeLogName);
        t.clock.time = QTime(9, 5, 7); // the same moment again, for the same line
        t.settings.set(QStringLiteral("Employees"), clockFlagKey(5), QStringLiteral("0")); // the punch saved "1"
        openWith({QString(), QString(), QString(), QString(), QStringLiteral("Eve")});
        clickNumber(5);
        QCOMPARE(logBytes(), fromMenu);
        QCOMPARE(t.sound.played, (QStringList{QStringLiteral("cuckoo.wav"), QStringLiteral("cuckoo.wav")}));
    }
};

QTEST_MAIN(TestPunch)
#include "tst_punch.moc"
