#pragma once

// The Qt-free part of the romaji display dialog frmSetting: its ten groups of options, six of
// which choose a RomajiSpelling value and four of which show a spelling that cannot be changed.

#include <QString>
#include <QStringList>
#include <array>

#include "corpus/corpus.h"

namespace views {

struct SpellingGroup {
    QString Name;        // frame name: Shi, Ji, Chi, Tsu, Fu, Sha, Frame1, Nn, Ja, Cha
    QString Caption;     // its kana
    QString OptionName;  // option buttons of a selectable group: OptJi …; fixed groups: Opt + Name
    QStringList Options;
    int FixedChoice = -1;                          // fixed groups: the option always shown chosen
    int corpus::RomajiSpelling::*Value = nullptr;  // selectable groups: the value it stores
    bool Selectable() const { return Value != nullptr; }
};

inline constexpr int kSpellingGroupCount = 10;

// The groups in the dialog's order.
const std::array<SpellingGroup, kSpellingGroupCount>& SpellingGroups();

// The option a selectable group shows chosen for `spelling` (a value out of range shows 0).
int ChosenOption(const SpellingGroup& group, const corpus::RomajiSpelling& spelling);

}  // namespace views
