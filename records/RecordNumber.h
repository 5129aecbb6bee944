#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The answer to Go to as a record number: its leading numeric part, blanks ignored
// anywhere in it, an optional sign and a decimal fraction, rounded to the nearest whole
// number with halves to the even one; an answer that does not begin with a number reads
// as 0. The rounding works on the digits themselves, so no fraction is misread through
// binary. Nothing when the number is too large to hold.
std::optional<qint64> recordNumberOf(const QString& answer);
