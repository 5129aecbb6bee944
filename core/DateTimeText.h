#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// Renderings of time and date after the default QLocale.
//   longTimeText:  hours, minutes and seconds, no zone  (en_US: 9:05:07 AM)
//   shortDateText: the short date                       (en_US: 3/14/98)
//   longDateText:  the long date                        (en_US: Saturday, March 14, 1998)
QString longTimeText(const QTime& time);
QString shortDateText(const QDate& date);
QString longDateText(const QDate& date);

// The format longTimeText renders with: the locale's long time format less its zone.
// Readers of the log parse times back with it, also with a log's other locale.
QString longTimeFormat(const QLocale& locale = QLocale());

// Makes the user's locale the default, or English (United States) when the system
// locale is C/POSIX. Called once at start.
void useUserLocale();
