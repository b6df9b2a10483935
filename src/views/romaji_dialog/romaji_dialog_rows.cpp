/*
 * Holds the fixed table of ten spelling groups the dialog shows, built once on first call. Fixed
 * fills a group that has a preset choice; Choice fills a group tied to a RomajiSpelling field.
 */
#include "views/romaji_dialog/romaji_dialog_rows.h"

namespace views {

namespace {

using S = corpus::RomajiSpelling;

// Fixed groups name their options "Opt" plus the group name, keep `chosen` as FixedChoice and
// carry no field pointer.
SpellingGroup Fixed(const char* name, const QString& caption, QStringList options, int chosen) {
    return {QLatin1String(name), caption, QStringLiteral("Opt") + QLatin1String(name),
            std::move(options),  chosen,  nullptr};
}

// Choice groups have FixedChoice -1 and point at the RomajiSpelling field that receives their
// option index.
SpellingGroup Choice(const char* name, const QString& caption, const char* optionName,
                     QStringList options, int S::*value) {
    return {QLatin1String(name), caption, QLatin1String(optionName), std::move(options), -1, value};
}

}  // namespace

const std::array<SpellingGroup, kSpellingGroupCount>& SpellingGroups() {
    static const std::array<SpellingGroup, kSpellingGroupCount> groups = {
        Fixed("Shi", QStringLiteral("し"), {"SI", "SHI"}, 0),
        Choice("Ji", QStringLiteral("じ"), "OptJi", {"ZI", "JI"}, &S::JiSpelling),
        Fixed("Chi", QStringLiteral("ち"), {"TI", "CHI"}, 0),
        Fixed("Tsu", QStringLiteral("つ"), {"TU", "TSU"}, 0),
        Choice("Fu", QStringLiteral("ふ"), "OptFu", {"HU", "FU"}, &S::FuSpelling),
        Choice("Sha", QStringLiteral("しゃ しゅ しょ"), "OptSha", {"SYA SYU SYO", "SHA SHU SHO"},
               &S::ShaSpelling),
        Choice("Frame1", QStringLiteral("か く こ"), "OptKa", {"KA KU KO", "CA CU CO"},
               &S::KaSpelling),
        Choice("Nn", QStringLiteral("ん"), "OptN", {"NN", "XN"}, &S::NSpelling),
        Fixed("Ja", QStringLiteral("じゅ じょ"), {"ZYU ZYO", "JU  JO", "JYU JYO"}, 1),
        Choice("Cha", QStringLiteral("ちゅ ちょ"), "OptCha", {"TYU TYO", "CHU CHO", "CYU CYO"},
               &S::ChaSpelling),
    };
    return groups;
}

int ChosenOption(const SpellingGroup& group, const corpus::RomajiSpelling& spelling) {
    if (!group.Selectable()) return group.FixedChoice;
    const int v = spelling.*group.Value;
    // A stored value outside the options falls back to option 0; for example, 5 in a two-option
    // group shows option 0.
    return v >= 0 && v < group.Options.size() ? v : 0;
}

}  // namespace views
