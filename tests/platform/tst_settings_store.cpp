/*
 * Runs an INI settings store against real files and compares what it reads and writes with
 * QSettings, byte for byte where it can. The cases share one ini file under XDG_CONFIG_HOME, which
 * init() wipes before each test function and data row, so no case may lean on what another left
 * behind. Rows come from the _data functions; helpers put raw bytes on disk, and the checks look
 * at results, error texts, file modes and folder contents. The same binary also serves as a second
 * process: main() looks for --child before Qt Test sees the arguments, and childMain() then does
 * one store job and reports by output or exit code.
 */
#include "core/AppName.h"
#include "core/CardRoster.h"
#include "platform/IniSettingsStore.h"
#include "tests/support/FileSizeLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <sys/stat.h>

#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {

// Names are passed in mixed case while a new file gets them in lower case, so plain reads and
// writes here also go through the case-insensitive lookup.
const QString kPassword = QStringLiteral("Password");
const QString kMaster = QStringLiteral("Master");
const QString kEmployees = QStringLiteral("Employees");
// The commas and equals signs matter: QSettings puts such a value in quotes when it writes it, and
// would read it back as a list if it stood there unquoted, as some cases below place it.
const QString kRecord =
    QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$ZmFrZWhhc2hmYWtlaGFzaGZha2VoYXNoZmFrZWhhc2g");

} // namespace

// The real store on disk, inside the private XDG_CONFIG_HOME the test runner gives
// every test. Each case starts with no Quorvel settings at all. QSettings is the
// reference for how values are written and read: files of earlier versions were its.
class TestSettingsStore : public QObject {
    Q_OBJECT

private:
    // Read from the environment at each call. With the variable unset this would be "/Quorvel" at
    // the file system root, which initTestCase() rules out before anything is deleted.
    static QString configDir() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quorvel"); }
    static QString iniPath() { return configDir() + QStringLiteral("/Quorvel.ini"); }

    // A file that cannot be opened gives a marker text instead of a failure, so a comparison shows
    // it. fileWithoutReadPermission() expects exactly this marker.
    static QByteArray fileBytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return "<unreadable>";
        return file.readAll();
    }

    // Makes the missing parent folders first and replaces what the file held. QVERIFY and QCOMPARE
    // return from the function they stand in, so a failure here is recorded but the calling test
    // runs on.
    static void putFile(const QString& path, const QByteArray& bytes) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Follows symbolic links. The mask drops the file type and keeps the permission bits: 0100600
    // becomes 0600. A path that cannot be examined gives -1, which equals no mode.
    static int fileMode(const QString& path) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            return -1;
        return int(info.st_mode & 07777);
    }

    // QSettings keeps a per-process cache by file name: each reference file gets a name
    // of its own, so what it reads is always what the file holds.
    static QString referencePath() {
        // The count runs on through the whole process although init() deletes the files, so a name
        // is not used twice. The reference files lie in the config folder itself: a case that
        // checks the folder's listing must not make one.
        static int n = 0;
        return configDir() + QStringLiteral("/reference-%1.ini").arg(++n);
    }

    // The name has the form "section/key". A missing entry gives an invalid QVariant, and an
    // unquoted comma gives a QStringList, so callers look at the type before the text.
    static QVariant qtRead(const QByteArray& bytes, const QString& name) {
        const QString path = referencePath();
        putFile(path, bytes);
        return QSettings(path, QSettings::IniFormat).value(name);
    }

    static QByteArray qtWrite(const QString& name, const QString& value) {
        const QString path = referencePath();
        {
            // QSettings writes its changes out when it is destroyed. The inner block ends its life
            // before the file is read; without it the bytes could still be missing.
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(name, value);
        }
        return fileBytes(path);
    }

    // Runs this test binary again as a separate process (see childMain).
    static QString runChild(const QStringList& arguments, int* exitCode = nullptr) {
        // The child inherits this environment, so it works on the same ini file. Only its standard
        // output comes back.
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
        // On a timeout exitCode is left as the caller set it, so callers start it at a value that
        // is not success. The QProcess destructor kills a child that still runs.
        if (!child.waitForFinished(60000))
            return QStringLiteral("<child did not finish>");
        // A crash has no meaningful exit code; -1 keeps it apart from the 0, 1 and 2 that
        // childMain() returns.
        if (exitCode)
            *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        return QString::fromUtf8(child.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase() {
        // Keeps locale-dependent formatting the same on every machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Never touch a real user's settings.
        QVERIFY(qEnvironmentVariableIsSet("QUORVEL_TEST_WORK"));
        QVERIFY(configDir().startsWith(qEnvironmentVariable("QUORVEL_TEST_WORK")));
    }

    void init() {
        // One case puts a regular file where the folder belongs, and removeRecursively() would
        // leave that in place. On a real folder this call fails without effect and the next line
        // does the work.
        QFile::remove(configDir());
        QDir(configDir()).removeRecursively();
        QVERIFY(!QFileInfo::exists(configDir()));
    }

    void storesInOneIniFileUnderTheUserConfigDirectory() {
        // The static path and the one the object reports must be the same file the helpers here
        // write and inspect.
        QCOMPARE(IniSettingsStore::fileName(kAppName), iniPath());
        QCOMPARE(IniSettingsStore().location(kAppName), iniPath());
        IniSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, kEmployees, QStringLiteral("Employee_1"), QStringLiteral("1")));
        QVERIFY(store.writeSetting(kAppName, kPassword, kMaster, QStringLiteral("secret")));
        // New names in lower case, the layout QSettings gave: an older Quorvel reads it.
        QCOMPARE(fileBytes(iniPath()), QByteArray("[employees]\nemployee_1=1\n\n[password]\nmaster=secret\n"));
    }

    // Every value reads and writes as under QSettings: a file it wrote reads the same,
    // and the file we write is the one it would have written.
    void valuesAsQSettingsHasThem_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("one") << QStringLiteral("1");
        QTest::newRow("odd flag") << QStringLiteral("2");
        // A null string. It is stored as an empty entry, and the comparison treats null and empty
        // as equal.
        QTest::newRow("empty") << QString();
        QTest::newRow("comma") << QStringLiteral("a,b");
        QTest::newRow("comma and space") << QStringLiteral("a, b");
        QTest::newRow("equals and semicolon") << QStringLiteral("x=y;z");
        // Spaces at the ends survive only inside quotes, since a reader trims them from a plain
        // value.
        QTest::newRow("leading and trailing spaces") << QStringLiteral("  padded  ");
        QTest::newRow("only spaces") << QStringLiteral("   ");
        // A leading @ marks a typed value in the file, so a text that starts with one gets a
        // second: "@home" is stored as "@@home".
        QTest::newRow("at sign") << QStringLiteral("@home");
        QTest::newRow("two at signs") << QStringLiteral("@@home");
        QTest::newRow("looks like a byte array") << QStringLiteral("@ByteArray(abc)");
        QTest::newRow("looks like invalid") << QStringLiteral("@Invalid()");
        QTest::newRow("quotes") << QStringLiteral("\"quoted\" and 'single'");
        QTest::newRow("backslashes") << QStringLiteral("C:\\WINDOWS\\x41");
        QTest::newRow("control characters") << QStringLiteral("tab\there\nline\r\x01");
        // After an escaped control character a hex digit must be escaped too: \x1 followed by a
        // plain 1 would read back as the single character 0x11. The literal is split for the same
        // reason, as a C++ \x escape takes in all hex digits that follow it.
        QTest::newRow("hex digits after a control character") << QStringLiteral("\x01"
                                                                                "1fz\x1f"
                                                                                "A");
        // Gives a, NUL, b, 1. The store refuses a file with raw NUL bytes, so this character has
        // to reach the file in escaped form.
        QTest::newRow("NUL inside") << QString(QStringLiteral("a%1b1").arg(QChar(0)));
        QTest::newRow("hash sign") << QStringLiteral("#not a comment");
        // The last character lies outside the basic plane and takes two QChars, which must not be
        // torn apart on the way.
        QTest::newRow("non-ASCII") << QStringLiteral("Jos\u00e9 M\u00fcller \u00df\u00ff\u20ac \U0001F600");
        // Four characters from U+007F to U+00FE, one for each byte; in the file they are text like
        // any other, not raw bytes.
        QTest::newRow("legacy bytes") << QString::fromLatin1("\x8f\xa0\xfe\x7f");
        QTest::newRow("password record") << kRecord;
        QTest::newRow("introduction") << QStringLiteral(
            "Hello, and thank you! I am the author: a student; reach me at a@example.com.\n\nBye, \"me\"");
    }

    void valuesAsQSettingsHasThem() {
        QFETCH(QString, value);
        // First direction: QSettings writes, the store reads. The distinct default shows up if the
        // entry is not found, and the empty row still has to give an empty text.
        const QByteArray qtFile = qtWrite(QStringLiteral("password/master"), value);
        putFile(iniPath(), qtFile);
        const SettingRead read = IniSettingsStore().read(kAppName, kPassword, kMaster, QStringLiteral("<default>"));
        QCOMPARE(read.value, value);
        QCOMPARE(read.error, QString());

        // Second direction: the store must build the file from nothing. With the QSettings file
        // still there it would only rewrite an entry that already has the right form.
        QVERIFY(QFile::remove(iniPath()));
        QVERIFY(IniSettingsStore().writeSetting(kAppName, kPassword, kMaster, value));
        QCOMPARE(fileBytes(iniPath()), qtFile);
        // The class name is needed because the new variable hides the function of the same name.
        const QVariant qtRead = TestSettingsStore::qtRead(fileBytes(iniPath()), QStringLiteral("password/master"));
        // The text alone would not do: a value that lost its quotes could come back as a list or
        // another type.
        QCOMPARE(qtRead.typeId(), int(QMetaType::QString));
        QCOMPARE(qtRead.toString(), value);
    }

    // Values typed into the file by hand read as QSettings read them; where it would
    // take a comma for a list, the text as it stands is meant.
    void handWrittenValues_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // QSettings would split this into two items at the comma; the store has to give the whole
        // line back.
        QTest::newRow("introduction with commas")
            << QByteArray("[about]\nintroduction=Hello, I am the author.\n") << "About"
            << "introduction"
            << "Hello, I am the author.";
        QTest::newRow("a flag with a comma") << QByteArray("[employees]\nemployee_3 = 1,0\n") << "Employees"
                                             << "Employee_3"
                                             << "1,0";
        // The blank before the second comma belongs to the text and stays. Rebuilding the line
        // from list items could lose it.
        QTest::newRow("list in the second section")
            << QByteArray("[employees]\nemployee_1=1\n\n[about]\nintroduction=a,b ,c\n") << "about"
            << "introduction"
            << "a,b ,c";
        QTest::newRow("spaces around") << QByteArray("[about]\nintroduction =   two words  \t\n") << "about"
                                       << "introduction"
                                       << "two words";
        // An unquoted semicolon starts a comment, and the blank in front of it goes too: "abc ;
        // the old one" gives "abc".
        QTest::newRow("comment after the value") << QByteArray("[password]\nmaster=abc ; the old one\n") << "Password"
                                                 << "Master"
                                                 << "abc";
        // Inside quotes the semicolon is text. The quotes are dropped, and so is the blank after
        // the closing one, which leaves a;bc.
        QTest::newRow("quoted semicolon") << QByteArray("[password]\nmaster=\"a;b\" c\n") << "Password"
                                          << "Master"
                                          << "a;bc";
        // Traced: \x41 is A, \102 is octal for 66 and so B, \x263a is one character of four hex
        // digits, the unknown \q disappears with its letter, and \? is a question mark.
        QTest::newRow("hex and octal escapes")
            << QByteArray("[password]\nmaster=\\x41\\102\\x263a\\q\\?\n") << "Password"
            << "Master" << QStringLiteral("AB\u263a?");
        // The end of the line has to finish the hex number, giving the character 4. The blank
        // before it is then inside the value and is not trimmed.
        QTest::newRow("escape at the very end") << QByteArray("[password]\nmaster=ab \\x4\n") << "Password"
                                                << "Master" << QStringLiteral("ab \x04");
        QTest::newRow("doubled at sign") << QByteArray("[password]\nmaster=@@x\n") << "Password"
                                         << "Master"
                                         << "@x";
        QTest::newRow("byte array") << QByteArray("[password]\nmaster=@ByteArray(abc)\n") << "Password"
                                    << "Master"
                                    << "abc";
        QTest::newRow("string") << QByteArray("[password]\nmaster=@String(x y)\n") << "Password"
                                << "Master"
                                << "x y";
        // The entry exists but stands for "no value", so the caller gets the default and no error.
        QTest::newRow("invalid reads as the default") << QByteArray("[password]\nmaster=@Invalid()\n") << "Password"
                                                      << "Master"
                                                      << "<default>";
        // A lone 0xE9 is not valid UTF-8. It becomes one replacement character while the letters
        // around it survive, and the read reports no error.
        QTest::newRow("non-UTF-8 bytes") << QByteArray("[password]\nmaster=a\xe9z\n") << "Password"
                                         << "Master" << QStringLiteral("a\ufffdz");
        // Taken as text, the three mark bytes would stand in front of the bracket and hide the
        // section header.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[password]\nmaster=x\n") << "Password"
                                         << "Master"
                                         << "x";
        QTest::newRow("CRLF line ends") << QByteArray("[password]\r\nmaster=x\r\n") << "Password"
                                        << "Master"
                                        << "x";
    }

    void handWrittenValues() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        putFile(iniPath(), file);
        const SettingRead read = IniSettingsStore().read(kAppName, section, key, QStringLiteral("<default>"));
        QCOMPARE(read.value, expected);
        QCOMPARE(read.error, QString());
        // Where QSettings gives a text of its own, it is the same one.
        const QVariant qt = qtRead(file, section.toLower() + QLatin1Char('/') + key.toLower());
        // Rows with an unquoted comma come back as a list and are left out here. An invalid value
        // stands for an entry QSettings does not have, which the store answers with the default.
        if (qt.typeId() != QMetaType::QStringList)
            QCOMPARE(qt.isValid() ? qt.toString() : QStringLiteral("<default>"), expected);
    }

    // Names typed by a person or an earlier installation are found in any case; a write
    // keeps the spelling the file has and leaves one entry.
    void namesInAnyCase_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("afterWrite"); // of "new"
        QTest::newRow("Password, Master") << QByteArray("[Password]\nMaster=rec\n") << "password"
                                          << "master"
                                          << "rec" << QByteArray("[Password]\nMaster=new\n");
        QTest::newRow("PASSWORD") << QByteArray("[PASSWORD]\nmaster=rec\n") << "Password"
                                  << "Master"
                                  << "rec" << QByteArray("[PASSWORD]\nmaster=new\n");
        QTest::newRow("PassWord, MASTER") << QByteArray("[PassWord]\nMASTER=rec\n") << "Password"
                                          << "Master"
                                          << "rec" << QByteArray("[PassWord]\nMASTER=new\n");
        QTest::newRow("Employees, Employee_1") << QByteArray("[Employees]\nEmployee_1=1\n") << "EMPLOYEES"
                                               << "employee_1"
                                               << "1" << QByteArray("[Employees]\nEmployee_1=new\n");
        // Reading takes the last entry, rec. Writing keeps the first header and the first key
        // spelling, puts the new value there and removes the second section, so the two can no
        // longer disagree.
        QTest::newRow("section twice, the later wins")
            << QByteArray("[password]\nmaster=old\n\n[PASSWORD]\nMaster=rec\n") << "Password"
            << "Master"
            << "rec" << QByteArray("[password]\nmaster=new\n");
        // The same inside one section: master=rec is read, but the entry that stays is spelled
        // MASTER, as the first one was.
        QTest::newRow("key twice, the later wins") << QByteArray("[password]\nMASTER=old\nmaster=rec\n") << "password"
                                                   << "Master"
                                                   << "rec" << QByteArray("[password]\nMASTER=new\n");
    }

    void namesInAnyCase() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, afterWrite);
        putFile(iniPath(), file);
        IniSettingsStore store;
        QCOMPARE(store.readSetting(kAppName, section, key, QStringLiteral("<default>")), value);
        QVERIFY(store.writeSetting(kAppName, section, key, QStringLiteral("new")));
        QCOMPARE(fileBytes(iniPath()), afterWrite);
        // Upper-case names must find the entry whatever spelling the file kept; the empty default
        // would show a miss.
        QCOMPARE(store.readSetting(kAppName, section.toUpper(), key.toUpper(), QString()), QStringLiteral("new"));
    }

    // A store that is there but cannot be read is never taken for "nothing set": the
    // read says why, and no write replaces it (what it holds would be lost).
    void unreadableFile_data() {
        // The damage text picks the branch that prepares the file. The reason is the exact error
        // expected from both the read and the write.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ini file is a directory") << "directory"
                                                 << "it is not a regular file";
        // Reading a FIFO would wait for a writer for good; a device would never end.
        QTest::newRow("ini file is a FIFO") << "fifo"
                                            << "it is not a regular file";
        // The link itself is harmless; what counts is the kind of file it leads to.
        QTest::newRow("ini file links to /dev/zero") << "device"
                                                     << "it is not a regular file";
        // Here the error comes from the system: the path to the ini file runs through something
        // that is not a folder.
        QTest::newRow("config directory is a file") << "config file"
                                                    << "Not a directory";
        QTest::newRow("larger than 1 MiB") << "large"
                                           << "it is larger than 1 MiB";
        QTest::newRow("NUL bytes") << "nul"
                                   << "it is not INI text (it holds NUL bytes)";
    }

    void unreadableFile() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        // The flag is 1 in the file while the read below passes 0 as default, so a value that
        // slips through from a refused file is noticed.
        const QByteArray good = "[password]\nmaster=" + kRecord.toUtf8() + "\n[employees]\nemployee_2=1\n";
        // Filled only in the two rows that have ini bytes to compare. It stays empty for the FIFO
        // and the device, where reading back would not end.
        QByteArray before;
        if (damage == QLatin1String("directory")) {
            // Makes a folder with the name of the ini file, along with its parent.
            QVERIFY(QDir().mkpath(iniPath()));
        } else if (damage == QLatin1String("fifo")) {
            QVERIFY(QDir().mkpath(configDir()));
            QCOMPARE(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0);
        } else if (damage == QLatin1String("device")) {
            QVERIFY(QDir().mkpath(configDir()));
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), iniPath()));
        } else if (damage == QLatin1String("config file")) {
            putFile(configDir(), good);
        } else if (damage == QLatin1String("large")) {
            // The sizes add up to one byte over the limit: the good text, 2 for "; ", the filler
            // of limit minus good minus 2, and 1 for the newline. The filler is a comment line, so
            // nothing but the size is wrong.
            before = good + "; " + QByteArray(IniSettingsStore::kMaxFileSize - good.size() - 2, 'x') + '\n';
            putFile(iniPath(), before);
        } else {
            // SimpleIni would stop at the NUL: the password entry behind it would vanish.
            before = QByteArrayLiteral("[employees]\nemployee_2=1\n\x00\n") + good;
            putFile(iniPath(), before);
        }
        const QString path = damage == QLatin1String("config file") ? configDir() : iniPath();
        const QFileInfo was(path);

        IniSettingsStore store;
        const SettingRead password = store.read(kAppName, kPassword, kMaster, QStringLiteral("<none>"));
        QCOMPARE(password.value, QStringLiteral("<none>"));
        QCOMPARE(password.error, reason);
        QCOMPARE(store.read(kAppName, kEmployees, QStringLiteral("Employee_2"), QStringLiteral("0")).value,
                 QStringLiteral("0"));

        QString error;
        // The flag save has nothing to do with the password, yet it must fail with the same
        // reason: a rewrite needs the old content first, or it would drop the other entries.
        QVERIFY(!store.writeSetting(kAppName, kEmployees, QStringLiteral("Employee_2"), QStringLiteral("0"), &error));
        QCOMPARE(error, reason);
        const QFileInfo now(path);
        QCOMPARE(now.isFile(), was.isFile());
        QCOMPARE(now.isSymLink(), was.isSymLink());
        QCOMPARE(now.isDir(), was.isDir());
        if (!before.isEmpty())
            QCOMPARE(fileBytes(path), before);
        // No second entry may turn up beside the ini file after a refused write. The System filter
        // is there because FIFOs are not listed without it. In the remaining row there is no
        // folder to list.
        if (damage != QLatin1String("config file"))
            QCOMPARE(QDir(configDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                     QStringList{QStringLiteral("Quorvel.ini")});
    }

    // A file its owner may not read (mode 000). Root reads anything, so under root the
    // store runs as "nobody" in a child process, on a copy that nobody owns.
    void fileWithoutReadPermission() {
        const QByteArray good = "[password]\nmaster=" + kRecord.toUtf8() + "\n";
        QString output;
        if (::geteuid() != 0) {
            putFile(iniPath(), good);
            QCOMPARE(::chmod(QFile::encodeName(iniPath()).constData(), 0), 0);
            // Gives the mode back when the block is left, also after a failed check. The
            // unreadable state has to last until the file has been examined below.
            const auto restore = qScopeGuard([] { ::chmod(QFile::encodeName(iniPath()).constData(), 0600); });
            output = runChild({QStringLiteral("read-write")});
            // Still unreadable means the child did not put a new file, with a mode of its own, in
            // place of this one.
            QCOMPARE(fileBytes(iniPath()), QByteArray("<unreadable>"));
        } else {
            const struct passwd* nobody = ::getpwnam("nobody");
            if (!nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("no user \"nobody\" or no setpriv to run the store as someone other than root");
            // A folder of its own under /tmp, as the normal test folder may not be open to another
            // user.
            QTemporaryDir home(QStringLiteral("/tmp/quorvel-nobody-XXXXXX"));
            QVERIFY(home.isValid());
            const QString config = home.path() + QStringLiteral("/Quorvel");
            const QString file = config + QStringLiteral("/Quorvel.ini");
            putFile(file, good);
            // With folder and file owned by nobody, the file's mode is the one obstacle left. The
            // folder can be written to, so a store that just renamed a new file over the old one
            // would succeed and be caught.
            for (const QString& path : {home.path(), config, file})
                QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
            QCOMPARE(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0), 0);
            // A copy of this binary nobody can run wherever the build tree lives.
            const QString binary = home.path() + QStringLiteral("/child");
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), binary));
            QCOMPARE(::chmod(QFile::encodeName(binary).constData(), 0755), 0);
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The child then looks for Quorvel/Quorvel.ini below this folder, which is the file
            // prepared above.
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
            child.setProcessEnvironment(environment);
            child.setWorkingDirectory(home.path());
            // Sets user and group and drops the extra groups, so nothing of root's access is left
            // to the child.
            child.start(QStringLiteral("setpriv"),
                        {QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                         QStringLiteral("--regid=%1").arg(nobody->pw_gid), QStringLiteral("--clear-groups"), binary,
                         QStringLiteral("--child"), QStringLiteral("read-write")});
            QVERIFY(child.waitForFinished(30000));
            output = QString::fromUtf8(child.readAllStandardOutput());
            // The read-write command prints its brackets even when the store fails, so no output
            // at all means the binary did not get that far. That says nothing about the store,
            // hence a skip.
            if (output.isEmpty())
                QSKIP(qPrintable(QStringLiteral("the test binary cannot run as nobody: ") +
                                 QString::fromLocal8Bit(child.readAllStandardError())));
            QCOMPARE(fileBytes(file), good); // untouched, as root sees it
        }
        QCOMPARE(output, QStringLiteral("[<none>|Permission denied][false|Permission denied]"));
    }

    // Nothing set reads as the default, with nothing to report.
    void nothingSetReadsWithoutError_data() {
        QTest::addColumn<QByteArray>("file"); // null: no file
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no config folder") << QByteArray() << false << "<default>";
        QTest::newRow("no file") << QByteArray() << true << "<default>";
        // Empty but not null, so a file of zero bytes is created, unlike in the two rows above.
        QTest::newRow("empty file") << QByteArray("") << true << "<default>";
        // The password header is commented out and must not count as a section.
        QTest::newRow("no such entry") << QByteArray("[employees]\nemployee_1=1\n; [password]\n") << true
                                       << "<default>";
        // An entry that is present but empty is a value: the result is the empty text and not the
        // default.
        QTest::newRow("empty entry") << QByteArray("[password]\nmaster=\n") << true << "";
    }

    void nothingSetReadsWithoutError() {
        QFETCH(QByteArray, file);
        QFETCH(bool, folder);
        QFETCH(QString, expected);
        if (folder)
            QVERIFY(QDir().mkpath(configDir()));
        if (!file.isNull())
            putFile(iniPath(), file);
        const SettingRead read = IniSettingsStore().read(kAppName, kPassword, kMaster, QStringLiteral("<default>"));
        QCOMPARE(read.value, expected);
        QCOMPARE(read.error, QString());
    }

    // Lines SimpleIni cannot read never stop a flag save, and they stay where they stood,
    // as they stood: a password entry beside one is not lost, a note survives.
    void damagedLinesAreKeptThroughAFlagSave() {
        // Four kinds of broken line: no equals sign, an unclosed section header, no name before
        // the equals sign, and a control character at the start of a name.
        const QByteArray damaged1 = "\x80\x81\xfe\xff no equals sign";
        const QByteArray damaged2 = "[employees";
        const QByteArray damaged3 = "  = no name";
        const QByteArray damaged4 = "\x01odd=1";
        const QByteArray note = "  ; a note by hand, kept as typed";
        // The record stands unquoted between two broken lines, and employee_1 is 0 here so that
        // the save has to change it. The section with the empty name at the end must come through
        // as well.
        const QByteArray before = "; first line\n[password]\n" + damaged1 + "\nmaster=" + kRecord.toUtf8() + "\n" +
                                  damaged2 + "\n\n[employees]\n" + damaged3 + "\nemployee_1=0\n" + damaged4 +
                                  "\r\n[]\nx=y\n" + note + "\n";
        putFile(iniPath(), before);

        IniSettingsStore store;
        SettingsStore::Entries save;
        // Odd cards get 1 and even cards 0, so a flag that lands on its neighbour is noticed.
        for (int n = 1; n <= CardRoster::kCards; ++n)
            save.append({clockFlagKey(n), QString::number(n % 2)});
        // One entry beyond the flags of the loop; it must be added after them in the same section.
        save.append({QStringLiteral("Employee_11"), QStringLiteral("x")});
        QVERIFY(store.writeSettings(kAppName, kEmployees, save));

        QByteArray flags;
        for (int n = 1; n <= CardRoster::kCards; ++n)
            flags += "employee_" + QByteArray::number(n) + '=' + QByteArray::number(n % 2) + '\n';
        // SimpleIni puts a blank line before every section; nothing else moves.
        QCOMPARE(fileBytes(iniPath()),
                 "; first line\n\n[password]\n" + damaged1 + "\nmaster=" + kRecord.toUtf8() + "\n" + damaged2 +
                     "\n\n[employees]\n" + damaged3 + "\n" + flags.left(flags.indexOf('\n') + 1) + damaged4 + "\n" +
                     flags.mid(flags.indexOf('\n') + 1) + "employee_11=x\n\n[]\nx=y\n" + note + "\n");
        const SettingRead password = store.read(kAppName, kPassword, kMaster, QString());
        QCOMPARE(password.value, kRecord);
        QCOMPARE(password.error, QString());
        // Goes the whole way back through the loading code, to show that the broken lines do not
        // disturb the flags either.
        CardRoster loaded;
        loadClockFlags(store, loaded);
        for (int n = 1; n <= CardRoster::kCards; ++n)
            QCOMPARE(loaded.card(n).onClock, QString::number(n % 2));
    }

    void anotherProcessWritesAndWeSeeIt() {
        // One store object is used before and after the child writes. It must return the child's 1
        // and not its own earlier 0, so it cannot rely on content it read before.
        IniSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, kEmployees, QStringLiteral("Employee_4"), QStringLiteral("0")));
        QCOMPARE(store.readSetting(kAppName, kEmployees, QStringLiteral("Employee_4"), QString()), QStringLiteral("0"));
        // Starts as a failure, since a timeout leaves it untouched.
        int exitCode = -1;
        runChild({QStringLiteral("write"), kEmployees, QStringLiteral("Employee_4"), QStringLiteral("1")}, &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(store.readSetting(kAppName, kEmployees, QStringLiteral("Employee_4"), QString()), QStringLiteral("1"));
        // The other direction: a fresh process sees what is on disk now.
        QCOMPARE(runChild({QStringLiteral("read"), kEmployees, QStringLiteral("Employee_4")}), QStringLiteral("[1]"));
    }

    // Two processes writing at once: the lock makes each rewrite start from the other's.
    void concurrentWritersLoseNothing() {
        // The processes write different keys, a1 to a150 and b1 to b150, into one section. A
        // rewrite that started from an outdated file would drop some of the other's entries.
        constexpr int kWrites = 150;
        QProcess first;
        QProcess second;
        const QString count = QString::number(kWrites);
        first.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("write-many"), QStringLiteral("a"), count});
        // start() does not wait for the first process to end, so the two runs can overlap.
        second.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("write-many"), QStringLiteral("b"), count});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QVERIFY2(first.exitCode() == 0, first.readAllStandardError().constData());
        QVERIFY2(second.exitCode() == 0, second.readAllStandardError().constData());
        IniSettingsStore store;
        // Missing keys are collected instead of stopping at the first, so a failure shows the
        // whole pattern.
        QStringList lost;
        for (const QString& prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
            for (int n = 1; n <= kWrites; ++n) {
                const QString key = prefix + QString::number(n);
                if (store.readSetting(kAppName, kEmployees, key, QString()) != QString::number(n))
                    lost << key;
            }
        }
        QCOMPARE(lost, QStringList());
        QCOMPARE(fileMode(iniPath()), 0600);
    }

    // A write that fails half-way (here: no room for the new file) is reported with the
    // system's reason and leaves the file as it was, private, and later reads see it.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("over an existing file") << true;
        QTest::newRow("first write") << false;
    }

    void failedWriteKeepsTheOldFile() {
        QFETCH(bool, existing);
        const mode_t oldMask = ::umask(022);
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        const QString none = QStringLiteral("<none>");
        // What reads must give after the failure: the earlier value if there was one, otherwise
        // the default passed in.
        const QString old = existing ? QStringLiteral("old") : none;
        IniSettingsStore store;
        if (existing)
            QVERIFY(store.writeSetting(kAppName, kPassword, kMaster, old));
        const QByteArray before = existing ? fileBytes(iniPath()) : QByteArray();

        // The value alone is 1000 bytes, so a new file cannot fit into 256. The checks sit inside
        // a lambda: one that fails ends the lambda, and the test then goes on behind it.
        withFileSizeLimit(256, [&] {
            const QString big(1000, QLatin1Char('n'));
            QString error;
            QVERIFY(!store.writeSetting(kAppName, kPassword, kMaster, big, &error));
            QCOMPARE(error, QStringLiteral("File too large"));
            // Called without an error argument, which is optional; the failure still has to come
            // back as false.
            QVERIFY(!store.writeSetting(kAppName, kEmployees, QStringLiteral("Employee_9"), big));
        });

        // A first write that fails leaves no file at all, not an empty one, and no
        // temporary file either.
        QCOMPARE(QDir(configDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 existing ? QStringList{QStringLiteral("Quorvel.ini")} : QStringList());
        if (existing) {
            QCOMPARE(fileBytes(iniPath()), before);
            QCOMPARE(fileMode(iniPath()), 0600);
        }
        QCOMPARE(store.readSetting(kAppName, kPassword, kMaster, none), old);
        QCOMPARE(store.readSetting(kAppName, kEmployees, QStringLiteral("Employee_9"), QStringLiteral("0")),
                 QStringLiteral("0"));
        // With the limit gone the same store must work again, so a failed write may leave nothing
        // behind that blocks the next.
        QVERIFY(store.writeSetting(kAppName, kPassword, kMaster, QStringLiteral("new")));
        QCOMPARE(store.readSetting(kAppName, kPassword, kMaster, QString()), QStringLiteral("new"));
    }

    // All ten flags go into the file in one rewrite: a crash can leave the old file or
    // the new one, never some flags of each; a failed write stores none of them.
    void severalEntriesAreOneRewrite() {
        IniSettingsStore store;
        // Creates the folder, which must exist before it can be watched, and takes place before
        // the watch so that it is not counted.
        QVERIFY(store.writeSetting(kAppName, kPassword, kMaster, QStringLiteral("x")));
        // Non-blocking, so that the read loop below ends when no event is left instead of waiting
        // for one.
        const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watcher >= 0);
        const auto closeWatcher = qScopeGuard([watcher] { ::close(watcher); });
        // Reports names that are moved into the folder, which is how a finished new file takes the
        // old one's place. Writing into the old file directly would give no such event and a count
        // of 0.
        QVERIFY(::inotify_add_watch(watcher, QFile::encodeName(configDir()).constData(), IN_MOVED_TO) >= 0);

        SettingsStore::Entries flags;
        for (int n = 1; n <= 10; ++n)
            flags.append({clockFlagKey(n), QString::number(n % 2)});
        QVERIFY(store.writeSettings(kAppName, kEmployees, flags));

        int replaced = 0;
        // The events are read through a cast pointer, so the buffer needs the alignment of the
        // event type.
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(watcher, buffer, sizeof buffer)) > 0) {
            // One read can return several events of different lengths. The len field covers the
            // name with its padding, so header plus len leads to the next event; an event with len
            // 0 has no name.
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len && qstrcmp(event->name, "Quorvel.ini") == 0)
                    ++replaced;
                at += sizeof(inotify_event) + event->len;
            }
        }
        // Saving the ten flags one by one would count 10 here.
        QCOMPARE(replaced, 1);

        SettingsStore::Entries longer;
        // Each value grows from 1 character to 7, so the file would grow by 60 bytes where 8 are
        // allowed. The first flag alone would still fit with its 6, so a store that saved them one
        // by one would leave it changed.
        for (int k = 1; k <= 10; ++k)
            longer.append({clockFlagKey(k), QStringLiteral("changed")});
        withFileSizeLimit(fileBytes(iniPath()).size() + 8,
                          [&] { QVERIFY(!store.writeSettings(kAppName, kEmployees, longer)); });
        // The old pattern of ones and zeros must be complete, the first flag included.
        for (int k = 1; k <= 10; ++k)
            QCOMPARE(store.readSetting(kAppName, kEmployees, clockFlagKey(k), QString()), QString::number(k % 2));
    }

    void fileIsReadableByItsOwnerOnly() {
        // The usual umask would let a new file be world-readable.
        const mode_t oldMask = ::umask(022);
        const auto restoreMask = qScopeGuard([oldMask] { ::umask(oldMask); });
        IniSettingsStore store;
        QVERIFY(store.writeSetting(kAppName, kPassword, kMaster, QStringLiteral("record")));
        QCOMPARE(fileMode(iniPath()), 0600);
        // The folder was removed by init(), so this is the mode the store itself gave it.
        QCOMPARE(fileMode(configDir()), 0700);

        // Widened behind our back: the next write makes it private again.
        QVERIFY(::chmod(QFile::encodeName(iniPath()).constData(), 0644) == 0);
        // Writes a different entry from the first time: the mode has to be restored whatever is
        // saved.
        QVERIFY(store.writeSetting(kAppName, kEmployees, QStringLiteral("Employee_1"), QStringLiteral("0")));
        QCOMPARE(fileMode(iniPath()), 0600);
    }
};

// "--child read <section> <key>" prints the value in brackets; "--child write <section>
// <key> <value>" stores it and exits 0 on success; "--child write-many <prefix> <n>"
// stores Employees/<prefix>1..n one write each; "--child read-write" prints the password
// read as [value|error] and a flag write as [stored|error].
static int childMain(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Index 0 is the program, 1 is --child and 2 the command, so "read" with section and key makes
    // 5. The sizes are checked before the elements are used.
    const QStringList args = app.arguments();
    IniSettingsStore store;
    if (args.size() == 5 && args.at(2) == QLatin1String("read")) {
        const QString value = store.readSetting(kAppName, args.at(3), args.at(4), QStringLiteral("<missing>"));
        // The brackets make an empty value or blanks at its ends visible to the parent.
        std::fputs(("[" + value + "]").toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() == 6 && args.at(2) == QLatin1String("write"))
        return store.writeSetting(kAppName, args.at(3), args.at(4), args.at(5)) ? 0 : 1;
    if (args.size() == 5 && args.at(2) == QLatin1String("write-many")) {
        // Entries have the form a1=1, a2=2, so the parent can work out the expected value from the
        // key. A count that is not a number reads as 0 and writes nothing.
        for (int n = 1; n <= args.at(4).toInt(); ++n) {
            QString error;
            if (!store.writeSetting(kAppName, kEmployees, args.at(3) + QString::number(n), QString::number(n),
                                    &error)) {
                // The parent puts this text into its failure message.
                std::fputs(qPrintable(error), stderr);
                return 1;
            }
        }
        return 0;
    }
    if (args.size() == 3 && args.at(2) == QLatin1String("read-write")) {
        const SettingRead read = store.read(kAppName, kPassword, kMaster, QStringLiteral("<none>"));
        QString error;
        const bool stored = store.writeSetting(kAppName, kEmployees, QStringLiteral("Employee_1"), "1", &error);
        // The four texts go in with one arg() call: a percent sign inside a value is then not
        // taken for a placeholder. The exit code is 0 even if the store failed, as the parent
        // judges the printed text.
        std::fputs(QStringLiteral("[%1|%2][%3|%4]")
                       .arg(read.value, read.error, stored ? QStringLiteral("true") : QStringLiteral("false"), error)
                       .toUtf8()
                       .constData(),
                   stdout);
        return 0;
    }
    // An unknown command or a wrong number of arguments; differs from the 1 of a failed write.
    return 2;
}

int main(int argc, char* argv[]) {
    // Must come first: Qt Test would reject --child as an unknown option, and childMain() creates
    // its own application object, of which a process can have just one.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    TestSettingsStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_store.moc"
