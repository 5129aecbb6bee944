// The gate over the real settings file, written by hand byte for byte: names in any
// case find the password, a file that cannot be read keeps the console locked and is
// left as it was, and a file without a password lets the empty answer in.
#include "access/PassForm.h"
#include "core/AppName.h"
#include "core/CardRoster.h"
#include "platform/IniSettingsStore.h"
#include "tests/support/BoxText.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/PasswordRecords.h"
#include "tests/support/WindowTest.h"
#include "ui/ClassicFonts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSecret = QStringLiteral("Secret");
const QString kWrong = QStringLiteral("Opps.. Try again! Watch your CAPLOCKS..");
const QString kUnreadable =
    QStringLiteral("The console password cannot be read from the settings file %1 (%2), so the console stays locked. "
                   "Make that file readable again, then try again.");
const QString kOpened = QStringLiteral("calls: openConsole, closeMainWindow");
const QString kSentBack = QStringLiteral("calls: showMainWindow");

QString settingsFile() {
    return IniSettingsStore::fileName(kAppName);
}

QString settingsFolder() {
    const QString file = settingsFile();
    return file.left(file.lastIndexOf(u'/'));
}

void putSettings(const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(settingsFolder()));
    QFile f(settingsFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    QCOMPARE(::chmod(QFile::encodeName(settingsFile()).constData(), 0600), 0);
}

// Everything in the settings folder, by name: kind, mode and, for a file we can read,
// a digest of its bytes. Compared whole, so a replaced, widened or added file shows.
QStringList settingsState() {
    QStringList out;
    const QDir folder(settingsFolder());
    if (!folder.exists())
        return {QStringLiteral("no folder")};
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            out << name + QStringLiteral(" vanished");
            continue;
        }
        const char* kind = S_ISREG(info.st_mode)    ? "file"
                           : S_ISDIR(info.st_mode)  ? "directory"
                           : S_ISFIFO(info.st_mode) ? "FIFO"
                                                    : "other";
        QString line =
            QStringLiteral("%1 %2 %3").arg(name, QLatin1String(kind)).arg(info.st_mode & 07777, 4, 8, QChar(u'0'));
        if (S_ISREG(info.st_mode)) {
            QFile f(QFile::decodeName(path));
            line +=
                QLatin1Char(' ') +
                (f.open(QIODevice::ReadOnly)
                     ? QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())
                     : QStringLiteral("size %1").arg(info.st_size));
        } else if (S_ISDIR(info.st_mode)) {
            line += QLatin1Char(' ') + QDir(QFile::decodeName(path))
                                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                                           .join(u',');
        }
        out << line;
    }
    return out;
}

} // namespace

class TestGateSettingsFile : public WindowTest {
    Q_OBJECT

private:
    IniSettingsStore store;
    // The fixture's doubles for everything but the settings, which are the real file.
    Services services{store, t.sound, t.dialogs, t.printer, t.clock, t.pacer};
    std::unique_ptr<PassForm> gate;
    QString record; // of kSecret
    QByteArray configHome;

    void setUp() override {
        configHome = qgetenv("XDG_CONFIG_HOME");
        QDir(settingsFolder()).removeRecursively();
        gate = std::make_unique<PassForm>(services, navigator);
        setWindow(gate.get());
    }

    void tearDown() override {
        gate.reset();
        qputenv("XDG_CONFIG_HOME", configHome);
    }

    // One answer at the gate, from opening it to Enter: the boxes it showed and the
    // windows it asked for, one line each. A box is answered only when one is expected.
    QString attempt(const QString& typed, bool boxExpected) {
        t.dialogs.boxes.clear();
        navigator.calls.clear();
        if (boxExpected)
            t.dialogs.answers.enqueue(Answer::Ok);
        gate->open();
        if (!QTest::qWaitForWindowExposed(gate.get()))
            return QStringLiteral("the gate was not shown");
        QTest::keyClicks(child<QLineEdit>("Passinput"), typed);
        QTest::keyClick(handle(), Qt::Key_Return);
        QStringList out = boxTexts(t.dialogs);
        out << QStringLiteral("calls: ") + navigator.calls.join(QStringLiteral(", "));
        if (gate->isVisible())
            out << QStringLiteral("the gate stayed");
        return out.join(u'\n');
    }

    // The empty answer, then the right password: both refused by the stop box.
    QString bothAnswers() { return attempt(QString(), true) + QStringLiteral("\n--\n") + attempt(kSecret, true); }

private Q_SLOTS:
    void initTestCase() {
        ClassicFonts::install();
        record = recordOf(kSecret);
        QVERIFY(settingsFile().startsWith(qEnvironmentVariable("QUORVEL_TEST_WORK")));
    }

    // Hand-edited files and those QSettings wrote spell the names as they like; the
    // Argon2id record holds commas and '=', which QSettings quoted.
    void recordFoundInAnyCase_data() {
        QTest::addColumn<QByteArray>("file"); // %1 stands for the record
        QTest::newRow("[Password] Master") << QByteArray("[Password]\nMaster=%1\n");
        QTest::newRow("[PASSWORD] MASTER") << QByteArray("[PASSWORD]\nMASTER=%1\n");
        QTest::newRow("[PassWord] master") << QByteArray("[PassWord]\nmaster=%1\n");
        QTest::newRow("[password] master, quoted") << QByteArray("[password]\nmaster=\"%1\"\n");
        QTest::newRow("after the flags, CRLF, no last line end")
            << QByteArray("[employees]\r\nemployee_1=0\r\n\r\n[PASSWORD]\r\nMaster=%1");
    }

    void recordFoundInAnyCase() {
        QFETCH(QByteArray, file);
        putSettings(QString::fromLatin1(file).arg(record).toLatin1());
        const QStringList before = settingsState();

        QCOMPARE(attempt(QString(), true), okBoxText(kWrong) + u'\n' + kSentBack);
        QCOMPARE(attempt(kSecret, false), kOpened);
        QCOMPARE(settingsState(), before);
    }

    // A settings file that is there but cannot be read is no "no password": every answer
    // is refused with a box naming the file and the reason, and the file stays as it was.
    void unreadableFileKeepsTheConsoleLocked_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "it is not a regular file";
        QTest::newRow("directory") << "directory"
                                   << "it is not a regular file";
        QTest::newRow("larger than 1 MiB") << "large"
                                           << "it is larger than 1 MiB";
        QTest::newRow("NUL byte before the password") << "nul"
                                                      << "it is not INI text (it holds NUL bytes)";
        QTest::newRow("mode 000") << "mode 000"
                                  << "Permission denied";
    }

    void unreadableFileKeepsTheConsoleLocked() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        const QByteArray entry = "[password]\nmaster=\"" + record.toLatin1() + "\"\n";
        std::optional<QTemporaryDir> reachable;
        if (damage == QLatin1String("mode 000") && ::geteuid() == 0) {
            // Root reads any file, so the gate runs as "nobody" in a child, over a
            // settings folder nobody can reach (the test's own is private to root).
            reachable.emplace(QStringLiteral("/tmp/quorvel-gate-XXXXXX"));
            QVERIFY(reachable->isValid());
            QCOMPARE(::chmod(QFile::encodeName(reachable->path()).constData(), 0755), 0);
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(reachable->path()));
        }
        QVERIFY(QDir().mkpath(settingsFolder()));
        const QByteArray path = QFile::encodeName(settingsFile());
        if (damage == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        } else if (damage == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(settingsFile()));
        } else if (damage == QLatin1String("large")) {
            // The password first: read past the limit, it would open the gate.
            putSettings(entry + "; " + QByteArray(IniSettingsStore::kMaxFileSize - entry.size() - 2, 'x') + '\n');
        } else if (damage == QLatin1String("nul")) {
            // A reader stopping at the NUL would see no password at all.
            putSettings(QByteArrayLiteral("[employees]\nemployee_1=0\n\x00\n") + entry);
        } else {
            putSettings(entry);
            QCOMPARE(::chmod(path.constData(), 0), 0);
            if (reachable) {
                QCOMPARE(::chown(QFile::encodeName(settingsFolder()).constData(), 65534, 65534), 0);
                QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
            }
        }
        const QStringList before = settingsState();

        QString outcome;
        if (damage == QLatin1String("mode 000")) {
            const std::optional<StepAsUser> asUser = asOrdinaryUser([this](QString* why) {
                *why = bothAnswers();
                return true;
            });
            if (!asUser)
                QSKIP("the gate could not be run as the ordinary user 65534 in a child process");
            outcome = asUser->reason;
        } else {
            outcome = bothAnswers();
        }
        const QString refused =
            boxText(kUnreadable.arg(settingsFile(), reason), Buttons::Ok, BoxIcon::Stop, Answer::Ok) + u'\n' +
            kSentBack;
        QCOMPARE(outcome, refused + QStringLiteral("\n--\n") + refused);
        QCOMPARE(settingsState(), before);
    }

    // Nothing set, or the entry emptied: the empty answer opens the console, and nothing
    // is written.
    void noPasswordLetsTheEmptyAnswerIn_data() {
        QTest::addColumn<QByteArray>("file"); // null: no settings file
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("only the flags") << QByteArray("[employees]\nemployee_1=1\nemployee_2=0\n");
        QTest::newRow("emptied entry") << QByteArray("[password]\nmaster=\n");
    }

    void noPasswordLetsTheEmptyAnswerIn() {
        QFETCH(QByteArray, file);
        if (!file.isNull())
            putSettings(file);
        const QStringList before = settingsState();

        QCOMPARE(attempt(QString(), false), kOpened);
        QCOMPARE(settingsState(), before);
    }

    // The on-clock flags are found in any case too: card 1 comes up red on the clock.
    void flagsInAnyCaseLoadTheCard_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("[Employees] Employee_1") << QByteArray("[Employees]\nEmployee_1=1\n");
        QTest::newRow("[EMPLOYEES] EMPLOYEE_1") << QByteArray("[EMPLOYEES]\nEMPLOYEE_1=1\n");
        QTest::newRow("beside [Password]") << QByteArray("[Password]\nMaster=\n\n[employees]\nEMPLOYEE_1=1\n");
    }

    void flagsInAnyCaseLoadTheCard() {
        QFETCH(QByteArray, file);
        putSettings(file);
        writeRoster({QStringLiteral("Ann"), QStringLiteral("Bob")});

        loadClockFlags(store, roster);
        const RosterFaces faces = loadRoster(roster);
        QCOMPARE(roster.card(1).onClock, QStringLiteral("1"));
        QCOMPARE(faces.cards[0].tint, CardTint::Red);
        QVERIFY(faces.showReminder);
        QCOMPARE(roster.card(2).onClock, QStringLiteral("0"));
        QCOMPARE(faces.cards[1].tint, CardTint::Green);
    }
};

QTEST_MAIN(TestGateSettingsFile)
#include "tst_gate_settings_file.moc"
