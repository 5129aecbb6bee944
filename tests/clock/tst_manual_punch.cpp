/*
 * Drives ManualPunch with scripted dialogs, a test clock and recording hooks, and checks what the
 * user sees and which card gets punched. Each row of run_data gives the cards in use, the typed
 * text and the answers, along with the expected boxes, punches and flash; run plays one row
 * through. Two further tests follow the picture flash in full and cut short. VisibilityLog filters
 * the events of the two pictures and stamps each change with the test clock, so it must be started
 * before either picture changes. Boxes are turned into single lines by describe, so whole runs
 * compare as string lists.
 */
#include "clock/ManualPunch.h"
#include "core/CardRoster.h"
#include "tests/support/TestServices.h"
#include "tests/support/WindowTest.h"
#include "ui/BusyPointer.h"

#include <QGuiApplication>
#include <QHash>
#include <QTest>
#include <QWidget>

namespace {

const QString kTitle = QStringLiteral("Quorvel");
// Compared character for character, so the odd spacing, such as the two spaces before "of", is
// part of the expectation.
const QString kPrompt =
    QStringLiteral("Please type in the NUMBER ( 1- 10 ) of the card  of the employee that you wish to punch in.");
const QString kEmptyAnswer = QStringLiteral("Must be 1 - 10 Please.");
const QString kChoseNo = QStringLiteral("You chose No. Please select another. ");
const QString kVekReply = QStringLiteral(
    "Congrads!!! You have found it! Good for you!!! You have won a trip to NotreDame at your OWN expense! Have a "
    "good time!");

// Every special name, with the reply the user must see.
struct Special {
    QStringList texts;
    QString reply;
};
// Order matters: run_data expects the flash for row 0 only and picks row 6 by index for the
// name-on-a-card case. kVekReply has to stay defined above this list, because globals in one
// source file are initialised in order of definition.
const QList<Special> kSpecials = {
    {{"Vek", "vek"}, kVekReply},
    {{"Dovrel", "dovrel"}, "Better luck next time!"},
    {{"Microsoft"}, "Trying to punch out Microsoft?? Don't blame ya!"},
    {{"Brakel", "brakel"}, "Give 'ole Brakel a piece of your mind for me, will ya?"},
    {{"Harnet", "harnet"}, "Are we playing hide the Harnet, now?  Hehehehehehe.... "},
    {{"Velsa", "velsa", "Orna", "orna"},
     "Is SHE still on the payroll? I thought she quit to have her 2nd child?  Hehehehehehe.... "},
    {{"Kurlo", "kurlo", "Tazmin", "tazmin"},
     "Is HE in today? I thought he was on another 3 day drunk??  Hehehehehehe.... "},
    {{"Ulm", "ulm", "Pek", "pek"}, "Now there is a good man! He is due a promotion!  Hahahahahaha.... "},
    {{"Quessa", "quessa", "Lorvin", "lorvin"}, "Does she still wear those short dresses to work?"},
};

using Cards = QList<QPair<int, QString>>; // the cards in use: number, name
using Answers = QList<Answer>;

// Keeps ascending card order and leaves free cards out. Index n - 1 is therefore card n only when
// every card is in use, which the edits to allCards() in run_data rely on.
Cards cardsWhere(const std::function<bool(int)>& inUse) {
    Cards cards;
    for (int n = 1; n <= CardRoster::kCards; ++n)
        if (inUse(n))
            cards.append({n, QStringLiteral("Worker %1").arg(n)});
    return cards;
}
Cards allCards() {
    return cardsWhere([](int) { return true; });
}
Cards onlyCard(int card) {
    return cardsWhere([card](int n) { return n == card; });
}
Cards allBut(int card) {
    return cardsWhere([card](int n) { return n != card; });
}

QString name(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return "Ok";
    case Buttons::OkCancel:
        return "OkCancel";
    case Buttons::YesNo:
        return "YesNo";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler that warns about unhandled enumerators can point out a new one.
    return "?";
}
QString name(BoxIcon i) {
    switch (i) {
    case BoxIcon::None:
        return "no icon";
    case BoxIcon::Question:
        return "Question";
    case BoxIcon::Stop:
        return "Stop";
    }
    return "?";
}
QString name(Answer a) {
    switch (a) {
    case Answer::Ok:
        return "Ok";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    return "?";
}

// One box as a line, so a whole run compares (and fails) readably.
QString describe(const QString& text, Buttons buttons, BoxIcon icon, Answer defaultButton, const QString& title) {
    // The many-argument form of arg fills all places in one pass, so a percent sign and digit
    // inside the box text would not be taken for a place to fill.
    return QStringLiteral("[%1] %2, %3, default %4, title [%5]")
        .arg(text, name(buttons), name(icon), name(defaultButton), title);
}
QString describe(const ScriptedDialogs::Box& box) {
    return describe(box.text, box.buttons, box.icon, box.defaultButton, box.title);
}
QString okBox(const QString& text) {
    return describe(text, Buttons::Ok, BoxIcon::None, Answer::Ok, kTitle);
}
// The default button is No, so merely accepting the default punches nothing.
QString question(int card) {
    return describe(QStringLiteral("You are about to punch Card user Number %1. Is this correct?").arg(card),
                    Buttons::YesNo, BoxIcon::Question, Answer::No, kTitle);
}

// Records every Show and Hide of the watched widgets, with the test clock's time.
class VisibilityLog : public QObject {
public:
    // ms counts from the last start(), not from the previous entry.
    struct Entry {
        qint64 ms;
        QString what; // "+name" shown, "-name" hidden
    };
    QList<Entry> entries;

    // Call this before a watched widget is shown or hidden: eventFilter reads m_clock, which is
    // null until then. The clock is only pointed to, so it must outlive the log's use. Watched
    // widgets and their names stay registered across restarts.
    void start(const FixedClock& clock) {
        m_clock = &clock;
        m_start = clock.now();
        entries.clear();
    }
    void watch(QWidget* w, const QString& name) {
        m_names.insert(w, name);
        w->installEventFilter(this);
    }
    QStringList whats() const {
        QStringList out;
        for (const Entry& e : entries)
            out << e.what;
        return out;
    }
    // The state held through each pause: the state after the last of a burst of changes.
    QStringList restingStates(qint64 burstGapMs) const {
        // Starts from nothing shown, so both pictures have to be hidden when the log starts;
        // tearDown checks that they are left that way.
        QStringList out;
        QSet<QString> shown;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString who = entries[i].what.mid(1);
            if (entries[i].what.startsWith('+'))
                shown.insert(who);
            else
                shown.remove(who);
            // A state counts only if the next change is at least burstGapMs away, or if there is
            // none. With a gap of 1, "-vek" and "+vek2" both at 300 ms give the single state
            // "vek2", while "-vek" at 900 ms with the next change at 1200 ms gives "none".
            if (i + 1 == entries.size() || entries[i + 1].ms - entries[i].ms >= burstGapMs) {
                QStringList names(shown.begin(), shown.end());
                // QSet has no fixed order, so the names are sorted to make two shown pictures read
                // the same on every run.
                names.sort();
                out << (names.isEmpty() ? QStringLiteral("none") : names.join('+'));
            }
        }
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            entries.append({m_start.msecsTo(m_clock->now()),
                            (event->type() == QEvent::Show ? "+" : "-") + m_names.value(watched, "?")});
        // Returning false passes the event on, so the log watches the pictures without altering
        // what they do.
        return false;
    }

private:
    // Keyed by QObject pointer because that is what eventFilter receives.
    QHash<QObject*, QString> m_names;
    const FixedClock* m_clock = nullptr;
    QDateTime m_start;
};

} // namespace

class TestManualPunch : public WindowTest {
    Q_OBJECT

private:
    // Declared before log and so destroyed after it. It owns both pictures as their parent, so
    // they need no delete.
    QWidget host;
    QWidget* vek = nullptr;
    QWidget* vek2 = nullptr;
    VisibilityLog log;

    // A failed check returns from this helper only; the failure is recorded but the calling test
    // carries on. The size is checked first so that index 0 exists for the later lines.
    void checkPrompt(const TestServices& t) {
        QCOMPARE(t.dialogs.prompts.size(), 1);
        QCOMPARE(t.dialogs.prompts[0].prompt, kPrompt);
        QCOMPARE(t.dialogs.prompts[0].title, kTitle);
        QVERIFY(t.dialogs.prompts[0].defaultText.isEmpty());
    }
    static QStringList shownBoxes(const TestServices& t) {
        QStringList out;
        for (const auto& box : t.dialogs.boxes)
            out << describe(box);
        return out;
    }

protected:
    // The tests compare the whole log and times counted from zero, so entries and start time must
    // be fresh for each run.
    void setUp() override { log.start(t.clock); }

    void tearDown() override {
        // isHidden asks about the picture itself, not about its window, so a picture left showing
        // fails here even if the host were hidden. This covers cancelled flashes too.
        QVERIFY(vek->isHidden());
        QVERIFY(vek2->isHidden());
    }

private Q_SLOTS:
    void initTestCase() {
        host.resize(400, 400);
        vek = new QWidget(&host);
        vek->setGeometry(200, 224, 100, 152);
        // Hidden explicitly, because host.show() would otherwise show its children as well.
        vek->hide();
        vek2 = new QWidget(&host);
        vek2->setGeometry(200, 222, 100, 155);
        vek2->hide();
        // The host must be on screen: a child of a hidden window gets no Show event and isVisible
        // stays false, so the flash would leave no trace in the log.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Watching begins only after the window is up, so nothing from the set-up reaches the log.
        log.watch(vek, "vek");
        log.watch(vek2, "vek2");
    }

    void run_data() {
        QTest::addColumn<Cards>("cards");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<int>>("punched");
        QTest::addColumn<bool>("flashes");

        QTest::newRow("cancel or empty") << allCards() << QString() << Answers{Answer::Ok}
                                         << QStringList{okBox(kEmptyAnswer)} << QList<int>{} << false;
        QTest::newRow("3 in use, yes") << allCards() << "3" << Answers{Answer::Yes} << QStringList{question(3)}
                                       << QList<int>{3} << false;
        // Answers are listed in the order the boxes come: No for the question, then Ok for the box
        // that follows it.
        QTest::newRow("3 in use, no") << allCards() << "3" << Answers{Answer::No, Answer::Ok}
                                      << QStringList{question(3), okBox(kChoseNo)} << QList<int>{} << false;
        // A valid number for a free card ends silently, with neither a question nor a message, so
        // no answer is scripted.
        QTest::newRow("3 free") << allBut(3) << "3" << Answers{} << QStringList{} << QList<int>{} << false;
        QTest::newRow("8 alone in use") << onlyCard(8) << "8" << Answers{Answer::Yes} << QStringList{question(8)}
                                        << QList<int>{8} << false;
        QTest::newRow("8 free") << allBut(8) << "8" << Answers{} << QStringList{} << QList<int>{} << false;
        QTest::newRow("10 among all") << allCards() << "10" << Answers{Answer::Yes} << QStringList{question(10)}
                                      << QList<int>{10} << false;
        // With only card n in use, a mix-up between neighbouring numbers would find a free card
        // and punch nothing.
        for (int n = 1; n <= CardRoster::kCards; ++n)
            QTest::addRow("card %d alone", n) << onlyCard(n) << QString::number(n) << Answers{Answer::Yes}
                                              << QStringList{question(n)} << QList<int>{n} << false;

        // Only the ten plain texts are card numbers.
        for (const char* typed : {"010", " 10", "10 ", "01", " 1", "1 ", "1.0", "+1", "11", "0", "-1", "abc", "1 0"})
            QTest::addRow("silent [%s]", typed)
                << allCards() << QString::fromLatin1(typed) << Answers{} << QStringList{} << QList<int>{} << false;

        // Only row 0 expects the flash; the other special names give their reply and leave the
        // pictures alone.
        for (qsizetype row = 0; row < kSpecials.size(); ++row)
            for (const QString& typed : kSpecials[row].texts)
                QTest::addRow("special %s", qPrintable(typed))
                    << allCards() << typed << Answers{Answer::Ok} << QStringList{okBox(kSpecials[row].reply)}
                    << QList<int>{} << (row == 0);

        // Case and spaces count: none of these is a special name.
        for (const char* typed :
             {"VEK", "vEK", " Vek", "Vek ", "DOVREL", "microsoft", "MICROSOFT", "BRAKEL", "HARNET", "Velsa ", "VELSA",
              "ORNA", "KURLO", "TAZMIN", "ULM", "PEK", "QUESSA", "LORVIN", "Vekk"})
            QTest::addRow("not special [%s]", typed)
                << allCards() << QString::fromLatin1(typed) << Answers{} << QStringList{} << QList<int>{} << false;

        // A name on a card never picks that card.
        Cards kurlo = allCards();
        // Index 1 is card 2, since allCards() leaves no gaps. The special reply still comes and no
        // card is punched.
        kurlo[1].second = "Kurlo";
        QTest::newRow("Kurlo on card 2") << kurlo << "Kurlo" << Answers{Answer::Ok}
                                         << QStringList{okBox(kSpecials[6].reply)} << QList<int>{} << false;
        Cards jansen = allCards();
        // Index 4 is card 5. The text matches the card's name but is neither a number nor a
        // special name, so nothing happens.
        jansen[4].second = "Jansen";
        QTest::newRow("Jansen on card 5") << jansen << "Jansen" << Answers{} << QStringList{} << QList<int>{} << false;
    }

    // Only ever sets inUse to true, so the "free" rows depend on a roster that starts with no card
    // in use.
    void run() {
        QFETCH(Cards, cards);
        QFETCH(QString, typed);
        QFETCH(Answers, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QList<int>, punched);
        QFETCH(bool, flashes);

        for (const auto& [n, cardName] : cards) {
            roster.card(n).inUse = true;
            roster.card(n).name = cardName;
        }
        t.dialogs.typedTexts << typed;
        for (Answer a : answers)
            t.dialogs.answers << a;

        // The hooks capture these locals by reference, which works because the checks expect run()
        // to have finished everything by the time it returns.
        QList<int> punchedCards;
        int cancelAsked = 0;
        bool vekShownWhenAsked = false;
        ManualPunch::Hooks hooks;
        hooks.punch = [&](int card) { punchedCards << card; };
        // Stops a flash after its first pause, so the table stays quick.
        hooks.cancelled = [&] {
            ++cancelAsked;
            // Sampled inside the hook, this shows that the question comes while the first picture
            // is still up, before it is hidden.
            vekShownWhenAsked = vek->isVisible() && !vek2->isVisible();
            return true;
        };
        ManualPunch(t.dialogs, roster, vek, vek2, hooks).run();

        checkPrompt(t);
        QCOMPARE(shownBoxes(t), boxes);
        // An answer left over would mean that an expected box never asked for it.
        QVERIFY(t.dialogs.answers.isEmpty());
        QCOMPARE(punchedCards, punched);
        QCOMPARE(t.pacer.pauses, flashes ? QList<double>{0.3} : QList<double>{});
        if (flashes) {
            QCOMPARE(cancelAsked, 1);
            QVERIFY(vekShownWhenAsked);
            // Even when stopped at once, the flash must take down the picture it was showing.
            QCOMPARE(log.whats(), (QStringList{"+vek", "-vek"}));
        } else {
            QCOMPARE(cancelAsked, 0);
            QCOMPARE(log.whats(), QStringList{});
        }
    }

    // Leaves the cancelled hook empty, so the flash has to run to its natural end without one.
    void flashRunsThreeCycles() {
        t.dialogs.typedTexts << "Vek";
        t.dialogs.answers << Answer::Ok;

        // What the window shows while each pause lets events through.
        bool pointerTouched = false;
        QStringList firstSample;
        t.pacer.onPause = [&](double) {
            if (t.pacer.pauses.size() == 1)
                firstSample << (vek->isVisible() ? "vek shown" : "vek hidden")
                            << (vek2->isVisible() ? "vek2 shown" : "vek2 hidden");
            // Gathered with |= over all the pauses, so a busy pointer during just one of them is
            // enough to fail the test.
            pointerTouched |= BusyPointer::isBusy() || QGuiApplication::overrideCursor() != nullptr;
        };
        const Qt::CursorShape hostCursor = host.cursor().shape();

        QList<int> punched;
        ManualPunch(t.dialogs, roster, vek, vek2, {[&](int card) { punched << card; }, {}}).run();

        checkPrompt(t);
        QCOMPARE(shownBoxes(t), QStringList{okBox(kVekReply)});
        QCOMPARE(punched, QList<int>{});

        const QStringList cycle{"+vek", "-vek", "+vek2", "-vek2", "+vek", "-vek", "+vek2", "-vek2"};
        QCOMPARE(log.whats(), cycle + cycle + cycle);
        // Five states a cycle, one for each pause, then a final "none" after the last change. The
        // "-vek2" that ends a cycle shares its time with the next "+vek", so no "none" appears
        // between cycles.
        QCOMPARE(log.restingStates(1), (QStringList{"vek", "vek2", "vek", "none", "vek2", //
                                                    "vek", "vek2", "vek", "none", "vek2", //
                                                    "vek", "vek2", "vek", "none", "vek2", "none"}));

        // Changes of one step come together; a step is held for one pause of 0.3 s.
        QCOMPARE(t.pacer.pauses, QList<double>(15, 0.3));
        // A cycle is 8 changes over 5 pauses. Change 13 is entry 5 of the second cycle: 300 * (3 +
        // 5) = 2400 ms. The last, change 23, comes at 300 * (5 + 10) = 4500 ms, after all 15
        // pauses.
        const QList<int> stepOf{0, 1, 1, 2, 2, 3, 4, 5}; // the pause count before each change of a cycle
        for (qsizetype i = 0; i < log.entries.size(); ++i)
            QVERIFY2(log.entries[i].ms == 300 * (stepOf[i % 8] + 5 * int(i / 8)),
                     qPrintable(QStringLiteral("change %1 came at %2 ms").arg(i).arg(log.entries[i].ms)));

        QCOMPARE(firstSample, (QStringList{"vek shown", "vek2 hidden"}));
        QVERIFY(!pointerTouched);
        QCOMPARE(host.cursor().shape(), hostCursor);
    }

    void cancelledStopsFlash() {
        t.dialogs.typedTexts << "vek";
        t.dialogs.answers << Answer::Ok;

        int asked = 0;
        ManualPunch::Hooks hooks;
        // QFAIL returns from the lambda only, but it still marks the test as failed.
        hooks.punch = [](int card) { QFAIL(qPrintable(QStringLiteral("punched card %1").arg(card))); };
        // True on the third call alone; the count checked below proves that the flash does not ask
        // again after being told to stop.
        hooks.cancelled = [&] { return ++asked == 3; }; // the program ends during the third pause
        ManualPunch(t.dialogs, roster, vek, vek2, hooks).run();

        QCOMPARE(shownBoxes(t), QStringList{okBox(kVekReply)});
        QCOMPARE(asked, 3);
        // The third pause holds the second showing of vek, so stopping there adds just its "-vek"
        // and vek2 does not come up again.
        QCOMPARE(log.whats(), (QStringList{"+vek", "-vek", "+vek2", "-vek2", "+vek", "-vek"}));
        QCOMPARE(t.pacer.pauses, QList<double>(3, 0.3));

        // Nothing of the flash is left to happen later.
        QTest::qWait(400);
        // The 400 ms of real time outlast one 0.3 s step, so a timer left running would have added
        // a seventh change.
        QCOMPARE(log.entries.size(), 6);
    }
};

// The class with Q_OBJECT sits in a .cpp file, so the moc output has to be included here, after
// its definition.
QTEST_MAIN(TestManualPunch)
#include "tst_manual_punch.moc"
