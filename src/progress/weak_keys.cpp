/*
 * Counts typed keys and misses from keystroke logs and ranks the worst of them. WeakKeys::Add
 * walks one log and charges each run of misses to the next accepted key and to the pair that key
 * forms with the key before it. CountWeakKeys adds the log of every run it is given, and
 * MostMissedKeys and MostMissedPairs turn the maps into sorted, shortened lists.
 */
#include "progress/weak_keys.h"

#include <algorithm>

#include "platform/key_codes.h"

namespace progress {

using engine::StrokeKind;

namespace {

// Most misses first, then the higher miss rate, then Key and then Before ascending, so equal
// counts always come out in the same order. A negative limit empties the list.
void SortAndCut(std::vector<RankedKey>& list, int limit) {
    std::sort(list.begin(), list.end(), [](const RankedKey& a, const RankedKey& b) {
        if (a.Count.Missed != b.Count.Missed) return a.Count.Missed > b.Count.Missed;
        if (a.Count.MissRate() != b.Count.MissRate())
            return a.Count.MissRate() > b.Count.MissRate();
        return std::tie(a.Key, a.Before) < std::tie(b.Key, b.Before);
    });
    if (list.size() > static_cast<size_t>(std::max(limit, 0)))
        list.resize(static_cast<size_t>(std::max(limit, 0)));
}

}  // namespace

QString CountedKey(corpus::InputMode mode, const QString& loggedKey) {
    if (mode != corpus::InputMode::Kana) return loggedKey;
    bool ok = false;
    const int logged = loggedKey.trimmed().toInt(&ok);
    // Text that is not a non-negative number is returned unchanged, and so is a code for which
    // KanaOfLoggedKey gives no kana.
    if (!ok || logged < 0) return loggedKey;
    const QChar kana =
        corpus::KanaOfLoggedKey(QString::number(platform::KeyCodes::ShiftStateOnly(logged)));
    return kana.isNull() ? loggedKey : QString(kana);
}

QString KeyLabel(const QString& key) {
    if (key == u" " || key == u"　") return QStringLiteral("Space");
    return key;
}

void WeakKeys::Add(corpus::InputMode mode, const std::vector<engine::KeystrokeRecord>& log) {
    ++Logs;
    QString before;
    int pending = 0;  // misses since the last accepted key
    // Starting at 1 skips the start record. For the records Missed, Missed, Accepted "a", Accepted
    // "b", key "a" gets {1, 2}, key "b" gets {1, 0} and the pair ("a", "b") gets {1, 0}.
    for (size_t i = 1; i < log.size(); ++i) {
        const engine::KeystrokeRecord& r = log[i];
        if (r.Kind == StrokeKind::Missed) {
            ++pending;
            continue;
        }
        // Extra, Ignored and empty records leave `pending` as it is, so misses around them still
        // go to the next accepted key. Misses still pending when the log ends are dropped.
        if (r.Kind != StrokeKind::Accepted && r.Kind != StrokeKind::Completed) continue;
        if (r.Key.isEmpty()) continue;  // a zero record of a damaged file
        const QString key = CountedKey(mode, r.Key);
        const KeyCount add{1, pending};
        Keys[key] += add;
        // `before` starts as a null string, so the first counted key of each log forms no pair.
        if (!before.isNull()) Pairs[{before, key}] += add;
        before = key;
        pending = 0;
    }
}

WeakKeys CountWeakKeys(corpus::InputMode mode, const std::vector<StoredRun>& runs) {
    WeakKeys counts;
    for (const StoredRun& run : runs) counts.Add(mode, run.File.Keystrokes);
    return counts;
}

std::vector<RankedKey> MostMissedKeys(const WeakKeys& counts, int limit) {
    std::vector<RankedKey> list;
    for (const auto& [key, count] : counts.Keys)
        if (count.Missed > 0) list.push_back({QString(), key, count});
    SortAndCut(list, limit);
    return list;
}

std::vector<RankedKey> MostMissedPairs(const WeakKeys& counts, int limit) {
    std::vector<RankedKey> list;
    for (const auto& [pair, count] : counts.Pairs)
        if (count.Missed > 0) list.push_back({pair.first, pair.second, count});
    SortAndCut(list, limit);
    return list;
}

}  // namespace progress
