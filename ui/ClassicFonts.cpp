/*
 * Registers replacement families for the classic font names and builds fonts from a family, a size
 * and style flags.
 */
#include "ui/ClassicFonts.h"

#include <QStringList>

namespace ClassicFonts {

void install() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    // Qt turns to substitutes only when the named family is missing, and tries them in list order.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("System"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

QFont font(const QString& family, double points, bool bold, bool italic, bool underline) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace ClassicFonts
