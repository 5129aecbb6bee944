#include "core/CardRoster.h"
#include "platform/QtSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

// The real store on disk, inside the private XDG_CONFIG_HOME the test runner gives
// every test. Each case starts with no Quorvel settings at all.
class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    QString configDir() const { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quorvel"); }
    QString iniPath() const { return configDir() + QStringLiteral("/Quorvel.ini"); }

    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll();
    }

    static int fileMode(const QString& path) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return -1;
        return int(info.st_mode & 07777);
    }

    // Runs this test binary again as a separate process that reads or writes one value.
    static QString runChild(const QStringList& arguments, int* exitCode = nullptr) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
        if (!child.waitForFinished(30000))
            return QStringLiteral("<child did not finish>");
        if (exitCode)
            *exitCode = child.exitCode();
        return QString::fromUtf8(child.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Never touch a real user's settings.
        QVERIFY(qEnvironmentVariableIsSet("QUORVEL_TEST_WORK"));
        QVERIFY(configDir().startsWith(qEnvironmentVariable("QUORVEL_TEST_WORK")));
    }

    void init() {
        QFile::remove(configDir());
        QDir(configDir()).removeRecursively();
        QVERIFY(!QFileInfo::exists(configDir()));
    }

    void storesInOneIniFileUnderTheUserConfigDirectory() {
        QCOMPARE(QtSettingsStore::fileName(kAppName), iniPath());
        QtSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                   QStringLiteral("1")));
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"),
                                   QStringLiteral("secret")));
        // Names are kept in lower case; that is what makes them case-blind.
        QCOMPARE(fileBytes(iniPath()), QByteArray("[employees]\nemployee_1=1\n\n[password]\nmaster=secret\n"));
    }

    void valuesRoundTripExactly_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("one") << QStringLiteral("1");
        QTest::newRow("odd flag") << QStringLiteral("2");
        QTest::newRow("empty") << QString();
        QTest::newRow("comma") << QStringLiteral("a,b");
        QTest::newRow("comma and space") << QStringLiteral("a, b");
        QTest::newRow("equals and semicolon") << QStringLiteral("x=y;z");
        QTest::newRow("leading and trailing spaces") << QStringLiteral("  padded  ");
        QTest::newRow("only spaces") << QStringLiteral("   ");
        QTest::newRow("at sign") << QStringLiteral("@home");
        QTest::newRow("two at signs") << QStringLiteral("@@home");
        QTest::newRow("looks like a byte array") << QStringLiteral("@ByteArray(abc)");
        QTest::newRow("looks like invalid") << QStringLiteral("@Invalid()");
        QTest::newRow("quotes") << QStringLiteral("\"quoted\" and 'single'");
        QTest::newRow("backslashes") << QStringLiteral("C:\\WINDOWS\\x41");
        QTest::newRow("control characters") << QStringLiteral("tab\there\nline\r\x01");
        QTest::newRow("hash sign") << QStringLiteral("#not a comment");
        QTest::newRow("non-ASCII") << QStringLiteral("Jos\u00e9 M\u00fcller \u00df\u00ff\u20ac");
        QTest::newRow("legacy bytes") << QString::fromLatin1("\x8f\xa0\xfe\x7f");
        QTest::newRow("password record") << QStringLiteral(
            "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$ZmFrZWhhc2hmYWtlaGFzaGZha2VoYXNoZmFrZWhhc2g");
    }

    void valuesRoundTripExactly() {
        QFETCH(QString, value);
        QtSettingsStore writer;
        QVERIFY(writer.writeSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"), value));
        // A second store, and a second process, read what the first one stored.
        QtSettingsStore reader;
        const QString read =
            reader.readSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"), QStringLiteral("dflt"));
        QCOMPARE(read, value);
        QCOMPARE(runChild({QStringLiteral("read"), QStringLiteral("Password"), QStringLiteral("Master")}),
                 QStringLiteral("[") + value + QStringLiteral("]"));
    }

    void anotherProcessWritesAndWeSeeIt() {
        QtSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_4"),
                                   QStringLiteral("0")));
        QCOMPARE(store.readSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_4"), QString()),
                 QStringLiteral("0"));

        int exitCode = -1;
        runChild(
            {QStringLiteral("write"), QStringLiteral("Employees"), QStringLiteral("Employee_4"), QStringLiteral("1")},
            &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(store.readSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_4"), QString()),
                 QStringLiteral("1"));
    }

    void namesIgnoreCase_data() {
        QTest::addColumn<QString>("writtenSection");
        QTest::addColumn<QString>("writtenKey");
        QTest::addColumn<QString>("readSection");
        QTest::addColumn<QString>("readKey");
        QTest::newRow("password section") << "password"
                                          << "Master"
                                          << "Password"
                                          << "Master";
        QTest::newRow("password key") << "Password"
                                      << "MASTER"
                                      << "Password"
                                      << "master";
        QTest::newRow("employee key") << "Employees"
                                      << "Employee_1"
                                      << "EMPLOYEES"
                                      << "EMPLOYEE_1";
    }

    void namesIgnoreCase() {
        QFETCH(QString, writtenSection);
        QFETCH(QString, writtenKey);
        QFETCH(QString, readSection);
        QFETCH(QString, readKey);
        QtSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, readSection, readKey, QStringLiteral("old")));
        QVERIFY(store.writeSetting(kAppName, writtenSection, writtenKey, QStringLiteral("new")));
        QCOMPARE(QtSettingsStore().readSetting(kAppName, readSection, readKey, QString()), QStringLiteral("new"));
        QCOMPARE(QtSettingsStore().readSetting(kAppName, writtenSection, writtenKey, QString()), QStringLiteral("new"));
        // One entry, overwritten; not two entries differing in case.
        const QByteArray expected =
            "[" + readSection.toLower().toUtf8() + "]\n" + readKey.toLower().toUtf8() + "=new\n";
        QCOMPARE(fileBytes(iniPath()), expected);
    }

    void missingEntriesReadAsTheDefault() {
        QtSettingsStore store;
        QCOMPARE(
            store.readSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"), QStringLiteral("0")),
            QStringLiteral("0"));
        QVERIFY(!QFileInfo::exists(iniPath())); // reading creates nothing
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                   QStringLiteral("1")));
        QCOMPARE(store.readSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_10"),
                                   QStringLiteral("0")),
                 QStringLiteral("0"));
        QCOMPARE(store.readSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"), QString()),
                 QString());
    }

    // A settings file the store cannot use reads as defaults; a write either repairs
    // it or reports that it failed.
    void unusableFile_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("reason"); // what a failed write says
        QTest::newRow("ini file is a directory") << "directory" << false << "it is not a regular file";
        // Reading a FIFO would wait for a writer for good; a device would never end.
        QTest::newRow("ini file is a FIFO") << "fifo" << false << "it is not a regular file";
        QTest::newRow("ini file links to /dev/zero") << "device" << false << "it is not a regular file";
        QTest::newRow("config directory is a file") << "config file" << false << "Not a directory";
        QTest::newRow("garbage bytes") << "garbage" << true << "";
        QTest::newRow("empty file") << "empty" << true << "";
    }

    void unusableFile() {
        QFETCH(QString, damage);
        QFETCH(bool, writable);
        QFETCH(QString, reason);
        const QString section = QStringLiteral("Employees");
        const QString key = QStringLiteral("Employee_2");
        const QString dflt = QStringLiteral("0");

        QtSettingsStore store;
        // A good value first, so the damage replaces a file the store already knew.
        QVERIFY(store.writeSetting(kAppName, section, key, QStringLiteral("1")));
        QVERIFY(QFile::remove(iniPath()));
        if (damage == QLatin1String("directory")) {
            QVERIFY(QDir().mkpath(iniPath()));
        } else if (damage == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
        } else if (damage == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), iniPath()));
        } else if (damage == QLatin1String("config file")) {
            QVERIFY(QDir(configDir()).removeRecursively());
            QFile file(configDir());
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QFile file(iniPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // An unterminated section and lines without "=": QSettings reports a format error.
            static const char garbage[] = "\xff\xfe\x00\x01[employees\nemployee_2\n\x80\x81 no equals sign\n[\n";
            if (damage == QLatin1String("garbage"))
                file.write(garbage, sizeof garbage - 1);
        }

        QCOMPARE(store.readSetting(kAppName, section, key, dflt), dflt);
        QCOMPARE(store.readSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"), QString()),
                 QString());

        QString error;
        QCOMPARE(store.writeSetting(kAppName, section, key, QStringLiteral("1"), &error), writable);
        if (!writable)
            QCOMPARE(error, reason);
        QCOMPARE(QtSettingsStore().readSetting(kAppName, section, key, dflt), writable ? QStringLiteral("1") : dflt);
        if (writable)
            QCOMPARE(fileMode(iniPath()), 0600);
    }

    // A write that fails half-way (here: no room for the new file) is reported, and
    // leaves the file as it was, private, and later reads saying what it holds.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("over an existing file") << true;
        QTest::newRow("first write") << false;
    }

    void failedWriteKeepsTheOldFile() {
        QFETCH(bool, existing);
        const mode_t oldMask = ::umask(022);
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        const QString section = QStringLiteral("Password");
        const QString key = QStringLiteral("Master");
        const QString none = QStringLiteral("<none>");
        const QString old = existing ? QStringLiteral("old") : none;
        QtSettingsStore store;
        if (existing)
            QVERIFY(store.writeSetting(kAppName, section, key, old));
        const QByteArray before = existing ? fileBytes(iniPath()) : QByteArray();

        {
            // Room for QSettings' small lock file, not for the rewritten settings file.
            struct rlimit oldLimit {};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
            const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = oldLimit;
            small.rlim_cur = 256;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            const auto restore = qScopeGuard([&] {
                ::setrlimit(RLIMIT_FSIZE, &oldLimit);
                std::signal(SIGXFSZ, oldSignal);
            });
            const QString big(1000, QLatin1Char('n'));
            QString error;
            QVERIFY(!store.writeSetting(kAppName, section, key, big, &error));
            QCOMPARE(error, QStringLiteral("File too large"));
            QVERIFY(!store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_9"), big));
        }

        // A first write that fails leaves no file at all, not an empty one.
        QCOMPARE(QFileInfo::exists(iniPath()), existing);
        if (QFileInfo::exists(iniPath())) {
            QCOMPARE(fileBytes(iniPath()), before);
            QCOMPARE(fileMode(iniPath()), 0600);
        }
        QCOMPARE(store.readSetting(kAppName, section, key, none), old);
        QCOMPARE(QtSettingsStore().readSetting(kAppName, section, key, none), old);
        QCOMPARE(
            store.readSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_9"), QStringLiteral("0")),
            QStringLiteral("0"));
        QVERIFY(store.writeSetting(kAppName, section, key, QStringLiteral("new")));
        QCOMPARE(QtSettingsStore().readSetting(kAppName, section, key, QString()), QStringLiteral("new"));
    }

    // All ten flags go into the file in one rewrite: a crash can leave the old file or
    // the new one, never some flags of each; a failed write stores none of them.
    void severalEntriesAreOneRewrite() {
        QtSettingsStore store;
        QVERIFY(
            store.writeSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"), QStringLiteral("x")));
        const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watcher >= 0);
        const auto closeWatcher = qScopeGuard([watcher] { ::close(watcher); });
        QVERIFY(::inotify_add_watch(watcher, QFile::encodeName(configDir()).constData(), IN_MOVED_TO) >= 0);

        SettingsStore::Entries flags;
        for (int n = 1; n <= 10; ++n)
            flags.append({clockFlagKey(n), QString::number(n % 2)});
        QVERIFY(store.writeSettings(kAppName, QStringLiteral("Employees"), flags));

        int replaced = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(watcher, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && qstrcmp(event->name, "Quorvel.ini") == 0)
                    ++replaced;
                at += sizeof(inotify_event) + event->len;
            }
        }
        QCOMPARE(replaced, 1);
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(QtSettingsStore().readSetting(kAppName, QStringLiteral("Employees"), clockFlagKey(k), QString()),
                     QString::number(k % 2));

        // No room for the new file: none of the ten changes.
        struct rlimit oldLimit {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = oldLimit;
        small.rlim_cur = fileBytes(iniPath()).size() + 8;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        SettingsStore::Entries longer;
        for (int k = 1; k <= 10; ++k)
            longer.append({clockFlagKey(k), QStringLiteral("changed")});
        const bool stored = store.writeSettings(kAppName, QStringLiteral("Employees"), longer);
        ::setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(!stored);
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(QtSettingsStore().readSetting(kAppName, QStringLiteral("Employees"), clockFlagKey(k), QString()),
                     QString::number(k % 2));
    }

    // A value edited by hand is read as the text that stands in the file, commas and all;
    // QSettings alone would take it for a list and give nothing.
    void handEditedValuesReadAsWritten_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("introduction") << QByteArray("[about]\nintroduction=Hello, I am the author.\n") << "About"
                                      << "introduction"
                                      << "Hello, I am the author.";
        QTest::newRow("a flag") << QByteArray("[employees]\nemployee_3 = 1,0\n") << "Employees"
                                << "Employee_3"
                                << "1,0";
        QTest::newRow("in the second section")
            << QByteArray("[employees]\nemployee_1=1\n\n[about]\nintroduction=a,b ,c\n") << "about"
            << "introduction"
            << "a,b ,c";
    }

    void handEditedValuesReadAsWritten() {
        QFETCH(QByteArray, line);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QVERIFY(QDir().mkpath(configDir()));
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(line);
        file.close();
        QCOMPARE(QtSettingsStore().readSetting(kAppName, section, key, QStringLiteral("<default>")), expected);
    }

    // A program killed while taking the write lock leaves it empty; the next write must
    // not wait on it.
    void emptyLockLeftByAKillDoesNotStallAWrite() {
        QtSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                   QStringLiteral("0")));
        QFile lock(iniPath() + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                   QStringLiteral("1")));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(QtSettingsStore().readSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                               QString()),
                 QStringLiteral("1"));
    }

    void fileIsReadableByItsOwnerOnly() {
        // The usual umask would let QSettings create the file world-readable.
        const mode_t oldMask = ::umask(022);
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        QtSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Password"), QStringLiteral("Master"),
                                   QStringLiteral("record")));
        QCOMPARE(fileMode(iniPath()), 0600);

        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                   QStringLiteral("1")));
        QCOMPARE(fileMode(iniPath()), 0600);

        // Widened behind our back: the next write makes it private again.
        QVERIFY(::chmod(QFile::encodeName(iniPath()).constData(), 0644) == 0);
        QVERIFY(store.writeSetting(kAppName, QStringLiteral("Employees"), QStringLiteral("Employee_1"),
                                   QStringLiteral("0")));
        QCOMPARE(fileMode(iniPath()), 0600);
    }

    void clockFlagsRoundTrip() {
        const QStringList flags{"1", "0", "2", "0", "1", "", "0", "0", "1", "1"};
        CardRoster saved;
        for (int n = 1; n <= CardRoster::kCards; ++n)
            saved.card(n).onClock = flags.at(n - 1);
        QtSettingsStore writer;
        QVERIFY(saveClockFlags(writer, saved));

        QtSettingsStore reader;
        CardRoster loaded;
        loadClockFlags(reader, loaded);
        for (int n = 1; n <= CardRoster::kCards; ++n)
            QCOMPARE(loaded.card(n).onClock, flags.at(n - 1));
    }
};

// "--child read <section> <key>" prints the value in brackets; "--child write
// <section> <key> <value>" stores it and exits 0 on success.
static int childMain(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QtSettingsStore store;
    if (args.size() == 5 && args.at(2) == QLatin1String("read")) {
        const QString value = store.readSetting(kAppName, args.at(3), args.at(4), QStringLiteral("<missing>"));
        std::fputs(("[" + value + "]").toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() == 6 && args.at(2) == QLatin1String("write"))
        return store.writeSetting(kAppName, args.at(3), args.at(4), args.at(5)) ? 0 : 1;
    return 2;
}

int main(int argc, char* argv[]) {
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestSettingsStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_store.moc"
