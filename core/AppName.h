#pragma once

#include <QString>

// The program's name: the title of its boxes and the name of its settings file.
inline const QString kAppName = QStringLiteral("Quorvel");
