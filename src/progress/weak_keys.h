#pragma once

// Weak keys: from stored keystroke logs, how often each expected key was typed and how often
// it was missed, and the same for each two-key sequence (the expected key and the one before).
//
// The expected key at a miss is the key accepted at that place next: a miss never moves the
// position, so the next Accepted or Completed record is the key that was wanted. Extra and
// Ignored records (alternative spellings, a stray "x") are neither typed keys nor misses. Misses
// after the last accepted key (an unfinished log) have no expected key and are not counted.

#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "corpus/corpus.h"
#include "engine/run_records.h"
#include "progress/record_store.h"

namespace progress {

struct KeyCount {
    int Typed = 0;   // accepted
    int Missed = 0;  // misses while this key was expected
    // Misses per attempt at the key (0..1); 0 for a key never attempted.
    double MissRate() const { return Typed + Missed > 0 ? double(Missed) / (Typed + Missed) : 0; }
    KeyCount& operator+=(const KeyCount& o) {
        Typed += o.Typed;
        Missed += o.Missed;
        return *this;
    }
    bool operator==(const KeyCount&) const = default;
};

// A counted key: romaji and English mode the character, kana mode the kana of the logged key
// code ("84" → "か", "1090" → "っ"; a shift-free kana typed with Shift or Ctrl is the plain
// kana; a code without kana stays the code text).
QString CountedKey(corpus::InputMode mode, const QString& loggedKey);

// How a counted key is shown in a list: a blank as "Space", everything else as itself.
QString KeyLabel(const QString& key);

struct WeakKeys {
    std::map<QString, KeyCount> Keys;
    std::map<std::pair<QString, QString>, KeyCount> Pairs;  // (key before, key)
    int Logs = 0;                                           // logs counted

    // Counts one keystroke log (record 0, the start record, is skipped).
    void Add(corpus::InputMode mode, const std::vector<engine::KeystrokeRecord>& log);
};

// Every stored run of the mode (best-run and last-run files of all ranges), each run once: a
// run kept as both the best and the last run of its range is counted once.
WeakKeys CountWeakKeys(corpus::InputMode mode, const std::vector<StoredRun>& runs);

struct RankedKey {
    QString Before;  // pairs only
    QString Key;
    KeyCount Count;
};

// Attempts (typed + missed) a key or sequence needs before it is ranked: fewer say little about
// its miss rate.
inline constexpr int kMinRankedAttempts = 20;

// The keys and sequences with at least one miss and at least `minAttempts` attempts, the
// highest miss rate first (the keys the keyboard map colours reddest; then the most misses,
// then the key), at most `limit`.
std::vector<RankedKey> MostMissedKeys(const WeakKeys& counts, int limit = 10,
                                      int minAttempts = kMinRankedAttempts);
std::vector<RankedKey> MostMissedPairs(const WeakKeys& counts, int limit = 10,
                                       int minAttempts = kMinRankedAttempts);

}  // namespace progress
