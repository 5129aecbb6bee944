#include "core/DateTimeText.h"
#include "hours/HoursCommand.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The log's times and dates are read back the way the clock wrote them.
    useUserLocale();
    return runHours(QCoreApplication::arguments().mid(1), stdout, stderr);
}
