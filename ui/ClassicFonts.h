#pragma once

#include <QFont>
#include <QString>

// The layouts were drawn for the classic Windows fonts; Liberation's metric-compatible
// faces stand in for them here.
namespace ClassicFonts {

// The face most controls of the program were drawn in.
inline const QString kSans = QStringLiteral("MS Sans Serif");

// Maps "MS Sans Serif", "System", "Times New Roman" and friends onto installed faces.
// Call once after the application object exists.
void install();

QFont font(const QString& family, double points, bool bold = false, bool italic = false, bool underline = false);

} // namespace ClassicFonts
