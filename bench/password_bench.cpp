// The gate's check of a password record: checkPassword against a fresh Argon2id record
// (the interactive limits), the median of kRuns, first on a quiet machine and then while
// two threads of this program keep two cores busy, as another program on the desk might.

#include "access/PasswordRecord.h"

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kRuns = 20;
constexpr int kBusyThreads = 2;
constexpr double kGoalMs = 500;

struct Figures {
    double median, min, max;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {median, ms.front(), ms.back()};
}

// Returns false if a check refused the right password: a fast wrong answer is no figure.
bool timeChecks(const QString& typed, const QString& record, Figures& out) {
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const bool ok = checkPassword(typed, record);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!ok)
            return false;
    }
    out = figures(ms);
    return true;
}

void print(const char* label, const Figures& f) {
    std::printf("  %-22s median %7.1f ms   min %.1f ms  max %.1f ms\n", label, f.median, f.min, f.max);
}

} // namespace

int main() {
    const QString password = QStringLiteral("Open Sesame");
    const std::optional<QString> record = makePasswordRecord(password);
    if (!record) {
        std::fprintf(stderr, "password bench: no record could be made\n");
        return 1;
    }
    checkPassword(password, *record); // untimed: the first call pays for sodium_init and the page faults

    Figures quiet{}, loaded{};
    if (!timeChecks(password, *record, quiet)) {
        std::fprintf(stderr, "password bench: the right password was refused\n");
        return 1;
    }

    std::atomic<bool> stop{false};
    std::atomic<unsigned long> spins{0};
    std::vector<std::thread> busy;
    for (int i = 0; i < kBusyThreads; ++i) {
        busy.emplace_back([&stop, &spins] {
            unsigned long n = 0;
            while (!stop.load(std::memory_order_relaxed))
                ++n;
            spins += n;
        });
    }
    const bool loadedOk = timeChecks(password, *record, loaded);
    stop = true;
    for (std::thread& t : busy)
        t.join();
    if (!loadedOk || spins == 0) {
        std::fprintf(stderr, "password bench: the check under load failed or the busy threads never ran\n");
        return 1;
    }

    std::printf("checkPassword on an Argon2id record (interactive limits), %d runs each, %u cores:\n", kRuns,
                std::thread::hardware_concurrency());
    print("quiet", quiet);
    print("2 cores kept busy", loaded);
    std::printf("  goal with 2 cores busy: median under %.0f ms: %s\n", kGoalMs,
                loaded.median < kGoalMs ? "met" : "NOT MET");
    return loaded.median < kGoalMs ? 0 : 2;
}
