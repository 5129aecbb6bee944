// A punch's flag save into the real settings file (IniSettingsStore: open, lock, read,
// parse, rewrite through a temporary file, fsync, rename, folder fsync) against a floor
// taken in turns in the same run: a plain temporary file, write, fsync, rename and
// folder fsync of the same bytes in the same folder. The file also holds the password
// record and an About text, as a real one does. Run from bench/run.sh, which gives it a
// private XDG_CONFIG_HOME.

#include "platform/IniSettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// Seeds a settings file through the store, then in each round times one writeSettings call, reads
// the resulting file back, and times plainReplace on exactly those bytes, so both sides write the
// same amount. The two lists of milliseconds are summed up only after the file has been checked
// against the last round's entries. A failed setup, save, read, replace or check returns 1 before
// any figure is printed. The goal is only printed beside the ratio and does not affect the exit
// status.
constexpr double kGoal = 1.3;

// Takes its own copy, so sorting leaves the caller's round order alone. The list must not be
// empty; main runs at least one round. For 4, 1, 3, 2 the sorted middle pair is 2 and 3, giving
// 2.5.
double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    return n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
}

// A rename changes the folder's entry, not the file's data, so the folder needs its own fsync for
// the new name to survive a power cut.
void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The floor: what any whole-file replace must do at least.
bool plainReplace(const QByteArray& target, const QByteArray& folder, const QByteArray& bytes) {
    // Beside the target, because rename can only replace a file within one filesystem.
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write counts as a failure, and fsync runs only once every byte is written.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
    // close comes first so the descriptor is released even when the write failed; rename is
    // reached only if all went well, so the target never receives a partial file.
    if (::close(fd) != 0 || !ok || ::rename(temporary.constData(), target.constData()) != 0)
        return false;
    syncFolder(folder);
    return true;
}

// Depends on the round alone, so main can rebuild the last save to check it. Each flag flips from
// one round to the next: Employee_1 is 0 in round 1 and 1 in round 2.
SettingsStore::Entries flagSave(int round) {
    SettingsStore::Entries entries;
    for (int n = 1; n <= 10; ++n)
        entries.append({QStringLiteral("Employee_%1").arg(n), QString::number((n + round) % 2)});
    // The number gains a digit at round 110 (9982 becomes 10036), one reason the floor's bytes are
    // read afresh each round.
    entries.append({QStringLiteral("TimeLogMark"), QStringLiteral("%1:1700000000").arg(4096 + round * 54)});
    return entries;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // An unset, non-numeric or zero ROUNDS gives 200; a negative one is raised to 1.
    const int rounds = qMax(1, qEnvironmentVariableIntValue("ROUNDS") ? qEnvironmentVariableIntValue("ROUNDS") : 200);
    IniSettingsStore store;
    const QString application = QStringLiteral("Quorvel");
    const QString path = IniSettingsStore::fileName(application);
    const QByteArray folder = QFile::encodeName(path.left(path.lastIndexOf(u'/')));
    const QByteArray floorFile = folder + "/floor.ini";

    QString error;
    // The chain stops at the first failure, so error belongs to the call that failed. Round 0 puts
    // the flag keys in place, so the timed rounds change existing entries.
    if (!store.writeSetting(application, QStringLiteral("Password"), QStringLiteral("Master"),
                            QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$"
                                           "ZmFrZWhhc2hmYWtlaGFzaGZha2VoYXNoZmFrZWhhc2g"),
                            &error) ||
        !store.writeSetting(application, QStringLiteral("About"), QStringLiteral("Introduction"),
                            QStringLiteral("Hello, and thank you for using this program! I am the author: a "
                                           "student, and a programmer in my spare time.\n\nContact the author at "
                                           "author@example.com"),
                            &error) ||
        !store.writeSettings(application, QStringLiteral("Employees"), flagSave(0), &error)) {
        std::fprintf(stderr, "settings bench: the file could not be set up: %s\n", qPrintable(error));
        return 1;
    }

    std::vector<double> saves, floors;
    for (int round = 1; round <= rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const bool saved = store.writeSettings(application, QStringLiteral("Employees"), flagSave(round), &error);
        saves.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!saved) {
            std::fprintf(stderr, "settings bench: a save failed: %s\n", qPrintable(error));
            return 1;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "settings bench: the settings file cannot be read back\n");
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // Restarts from zero, keeping the read-back out of the floor's time.
        timer.start();
        const bool replaced = plainReplace(floorFile, folder, bytes);
        floors.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!replaced) {
            std::fprintf(stderr, "settings bench: the plain replace failed: %s\n", std::strerror(errno));
            return 1;
        }
    }
    // A fast wrong answer is no figure.
    for (const auto& [key, value] : flagSave(rounds)) {
        if (store.readSetting(application, QStringLiteral("Employees"), key, QString()) != value) {
            std::fprintf(stderr, "settings bench: the file does not hold the last save's %s\n", qPrintable(key));
            return 1;
        }
    }
    // The rounds write only to Employees, so this shows that the rewrites carried another section
    // through.
    if (store.read(application, QStringLiteral("Password"), QStringLiteral("Master"), QString()).value.isEmpty()) {
        std::fprintf(stderr, "settings bench: the password record was lost\n");
        return 1;
    }

    const double save = median(saves), plain = median(floors);
    std::printf("flag save (ten flags and one more key) into a settings file of %lld bytes, %d rounds each:\n",
                qlonglong(QFile(path).size()), rounds);
    std::printf("  IniSettingsStore   median %7.3f ms   min %.3f ms  max %.3f ms\n", save,
                *std::min_element(saves.begin(), saves.end()), *std::max_element(saves.begin(), saves.end()));
    std::printf("  plain replace      median %7.3f ms   min %.3f ms  max %.3f ms\n", plain,
                *std::min_element(floors.begin(), floors.end()), *std::max_element(floors.begin(), floors.end()));
    std::printf("  ratio store/plain (medians): %.2f   goal: under %.1f\n", save / plain, kGoal);
    return 0;
}
