#pragma once

// The check value that ends a ranking entry: seven characters derived from lines 2 to 8 of the
// summary (the mode, the figures and the achievement date) through digit-substitution tables.
// It lets the ranking site recognise a summary the program produced and nobody altered by hand;
// the entry name (line 1) is not covered. It is a tamper-evident checksum, not a secret: the
// derivation is documented (docs/ranking-check-value.md), and anyone can compute it.

#include <QString>
#include <QStringList>

namespace ranking {

inline constexpr int kCheckValueLength = 7;
// Lines 2 to 8 (index 1 to 7) are checked; line 9 carries the value.
inline constexpr int kFirstCheckedLine = 1;
inline constexpr int kCheckedLineCount = 7;

// The check value of the checked lines, given exactly as they stand in the summary.
QString CheckValue(const QStringList& checkedLines);

// True when `text` is a summary whose check value matches its lines 2 to 8: nine lines separated
// by CR LF, LF or CR (trailing line ends are allowed), each line with its caption.
bool VerifyEntry(const QString& text);

}  // namespace ranking
