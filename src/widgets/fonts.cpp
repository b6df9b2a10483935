/*
 * Registers font substitutions so that the family names the windows ask for resolve to installed
 * fonts. Each name maps to a candidate list, filtered by what the font database reports. The other
 * two functions build fonts from those names.
 */
#include "widgets/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "platform/font_names.h"

namespace widgets {

namespace {

QStringList Installed(const QStringList& candidates) {
    const QStringList families = QFontDatabase::families();
    QStringList out;
    for (const QString& c : candidates) {
        if (families.contains(c, Qt::CaseInsensitive)) out << c;
    }
    // When none of the candidates is installed, the whole list is kept, so no name is left with an
    // empty substitution list.
    return out.isEmpty() ? candidates : out;
}

}  // namespace

void InstallFontSubstitutions() {
    const QStringList fixedJa =
        Installed({QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                   QStringLiteral("Noto Sans Mono CJK JP")});
    const QStringList propJa =
        Installed({QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック"),
                   QStringLiteral("Noto Sans CJK JP")});
    const QStringList fixedLatin =
        Installed({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
    // The platform's spelling and the ASCII spelling get the same list.
    for (const QString& name : {platform::kGothicFont, QStringLiteral("MS Gothic")}) {
        QFont::insertSubstitutions(name, fixedJa);
    }
    for (const QString& name : {platform::kPGothicFont, QStringLiteral("MS PGothic")}) {
        QFont::insertSubstitutions(name, propJa);
    }
    for (const QString& name : {platform::kFixedSysFont, QStringLiteral("Fixedsys")}) {
        QFont::insertSubstitutions(name, fixedLatin);
    }
}

QFont FixedSysFont() {
    QFont f(platform::kFixedSysFont);
    f.setPixelSize(13);
    return f;
}

QFont FontOf(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace widgets
