/*
 * Builds a per-mode typing model from logged runs. Intervals between consecutive accepted keys are
 * grouped by key pair, and medians are taken overall, per pair, and split into recent and earlier
 * days. Each pair gets a cost from its slowdown over the overall median plus its miss rate
 * weighted by the overall and miss-recovery medians. Sections are then ranked by the summed costs
 * of the pairs in their text. KeyIds gives the dense ids that pair keys and section lookups share,
 * RecentRuns trims the input runs, and CoachModelJson writes the sorted result.
 */
#include "coach/coach_model.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <set>
#include <span>

#include "coach/flat_map.h"
#include "progress/weak_keys.h"
#include "records/record_files.h"

namespace coach {

using engine::StrokeKind;

namespace {

// Counted keys as small numbers, each raw logged key converted once. Logged keys are short (a
// character, a kana-mode key code): up to three UTF-16 units they are looked up packed into a
// number, longer ones by their text.
class KeyIds {
 public:
    explicit KeyIds(corpus::InputMode mode) : mode_(mode) {}
    // Different raw keys that CountedKey maps to the same text share one id; each raw key is
    // converted only on first sight.
    int OfLogged(const QString& raw) {
        if (raw.size() <= 3) {
            // Up to three UTF-16 units at 16 bits each fit in 48 bits of one uint64, so the packed
            // value identifies the key.
            const std::uint64_t packed =
                FlatMap::Pack(std::span(raw.utf16(), static_cast<size_t>(raw.size())), 16);
            int id = short_.Find(packed);
            if (id < 0) {
                id = OfCounted(progress::CountedKey(mode_, raw));
                short_.Insert(packed, id);
            }
            return id;
        }
        auto it = long_.constFind(raw);
        if (it != long_.constEnd()) return *it;
        const int id = OfCounted(progress::CountedKey(mode_, raw));
        long_.insert(raw, id);
        return id;
    }
    // Ids are handed out in first-seen order, 0, 1, 2 and so on, and names_[id] holds the counted
    // text.
    int OfCounted(const QString& key) {
        auto it = counted_.constFind(key);
        if (it != counted_.constEnd()) return *it;
        const int id = static_cast<int>(names_.size());
        counted_.insert(key, id);
        names_.push_back(key);
        return id;
    }
    // -1 for a key never typed.
    int Find(const QString& key) const { return counted_.value(key, -1); }
    const QString& Name(int id) const { return names_[static_cast<size_t>(id)]; }

 private:
    corpus::InputMode mode_;
    FlatMap short_;
    QHash<QString, int> long_;
    QHash<QString, int> counted_;
    std::vector<QString> names_;
};

std::uint64_t PairId(int prev, int key) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(prev)) << 32) |
           static_cast<std::uint32_t>(key);
}

// Count covers every occurrence of the pair, while Recent and Earlier hold only clean intervals
// within 0..kPauseMs, split by the run's day.
struct PairAcc {
    std::uint64_t Id = 0;
    int Count = 0;
    int Misses = 0;
    std::vector<int> Recent;
    std::vector<int> Earlier;
};

// The median of values counted by value (counts[v] values of v), as MedianMs computes it.
int MedianOfCounts(const std::vector<std::int64_t>& counts) {
    std::int64_t total = 0;
    for (std::int64_t c : counts) total += c;
    if (total == 0) return 0;
    // The values at the 0-based places total/2 (upper middle) and (total-1)/2 (lower middle).
    const std::int64_t upperAt = total / 2, lowerAt = (total - 1) / 2;
    int lower = -1;
    std::int64_t seen = 0;
    for (size_t v = 0; v < counts.size(); ++v) {
        seen += counts[v];
        if (lower < 0 && seen > lowerAt) lower = static_cast<int>(v);
        if (seen > upperAt) {
            return static_cast<int>(
                std::floor((static_cast<double>(lower) + static_cast<double>(v)) / 2.0));
        }
    }
    return 0;
}

// For example, 12.36 becomes 12.4.
double RoundTenth(double v) { return std::round(v * 10.0) / 10.0; }

}  // namespace

// Reorders `values` in place. An odd count returns the middle value. An even count floors the mean
// of the two middles: {4, 7} gives the upper 7 after nth_element, the lower 4 as the largest value
// before it, and then 5.
int MedianMs(std::vector<int>& values) {
    if (values.empty()) return 0;
    const size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid),
                     values.end());
    const int upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    const int lower = *std::max_element(values.begin(),
                                        values.begin() + static_cast<std::ptrdiff_t>(mid));
    return static_cast<int>(std::floor((static_cast<double>(lower) + upper) / 2.0));
}

// First keeps only the last maxRuns runs, then only runs from the latest `days` distinct days.
// With days 2 and run days {3, 3, 5, 8}, fromDay is 5 and both day-3 runs go. A days of 0 or less
// removes every run, and a negative maxRuns counts as 0.
std::vector<LoggedRun> RecentRuns(std::vector<LoggedRun> runs, int days, int maxRuns) {
    if (runs.size() > static_cast<size_t>(std::max(maxRuns, 0)))
        runs.erase(runs.begin(), runs.end() - std::max(maxRuns, 0));
    std::set<std::int32_t> seen;
    for (const LoggedRun& r : runs) seen.insert(r.Day);
    if (seen.size() > static_cast<size_t>(std::max(days, 0))) {
        auto first = seen.end();
        std::advance(first, -std::max(days, 0));
        const std::int32_t fromDay = days > 0 ? *first : INT32_MAX;
        std::erase_if(runs, [fromDay](const LoggedRun& r) { return r.Day < fromDay; });
    }
    return runs;
}

std::vector<QString> SectionKeys(corpus::InputMode mode, int chapter, int section,
                                  const corpus::RomajiSpelling& spelling) {
    corpus::RunText text;
    corpus::LoadSectionRun(mode, chapter, section, spelling, text);
    // The last kTrailingKeys characters are dropped; a text shorter than that gives no keys.
    const qsizetype n = std::max<qsizetype>(text.KeyChars.size() - corpus::kTrailingKeys, 0);
    std::vector<QString> keys;
    keys.reserve(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        if (mode == corpus::InputMode::Kana) {
            // As the key would be logged, so that it is counted as a typed key is.
            keys.push_back(progress::CountedKey(
                mode, QString::number(text.KanaKeyCode[static_cast<size_t>(i)])));
        } else {
            keys.push_back(QString(text.KeyChars[i]));
        }
    }
    return keys;
}

// Only runs of `mode` are counted. A run is recent when its day is among the latest kTrendDays
// distinct days of this mode.
CoachModel BuildCoachModel(corpus::InputMode mode, const std::vector<LoggedRun>& runs,
                           const corpus::RomajiSpelling& spelling) {
    CoachModel model;
    model.Mode = mode;
    KeyIds ids(mode);
    FlatMap pairIndex;  // PairId -> index in pairs
    std::vector<PairAcc> pairs;
    // Intervals are 0..kPauseMs: the overall medians are taken from counts per value.
    std::vector<std::int64_t> all(kPauseMs + 1, 0);
    std::vector<std::int64_t> missIntervals(kPauseMs + 1, 0);

    std::set<std::int32_t> days;
    for (const LoggedRun& run : runs)
        if (run.Range.Mode == mode) days.insert(run.Day);
    std::int32_t recentFrom = INT32_MIN;
    if (!days.empty()) {
        auto it = days.end();
        std::advance(it, -std::min<std::ptrdiff_t>(kTrendDays, std::ssize(days)));
        recentFrom = *it;
    }

    std::vector<std::int32_t> pendingMisses;  // times of the misses since the last typed key
    for (const LoggedRun& run : runs) {
        if (run.Range.Mode != mode) continue;
        ++model.Runs;
        const bool recent = run.Day >= recentFrom;
        int prev = -1;
        std::int32_t prevTime = 0;
        bool clean = true;
        pendingMisses.clear();
        // Starts at the second keystroke record, so the first record never counts as a key.
        for (size_t i = 1; i < run.Keystrokes.size(); ++i) {
            const engine::KeystrokeRecord& r = run.Keystrokes[i];
            switch (r.Kind) {
                case StrokeKind::Missed:
                    // A miss makes the next interval unclean, and its time is kept to measure how
                    // long the next accepted key took.
                    pendingMisses.push_back(r.Time);
                    clean = false;
                    continue;
                case StrokeKind::Extra:
                    clean = false;
                    continue;
                case StrokeKind::Ignored:
                    continue;
                case StrokeKind::Accepted:
                case StrokeKind::Completed:
                    break;
            }
            // A record with an empty key neither becomes `prev` nor clears the pending misses.
            if (r.Key.isEmpty()) continue;  // a zero record of a damaged log
            const int key = ids.OfLogged(r.Key);
            ++model.Keys;
            for (std::int32_t missTime : pendingMisses) {
                const std::int64_t d = std::int64_t{r.Time} - missTime;
                // Misses pending before a run's first counted key still feed missIntervals, though
                // they belong to no pair.
                if (d >= 0 && d <= kPauseMs) ++missIntervals[static_cast<size_t>(d)];
            }
            if (prev >= 0) {
                const std::uint64_t id = PairId(prev, key);
                int at = pairIndex.Find(id);
                if (at < 0) {
                    at = static_cast<int>(pairs.size());
                    pairIndex.Insert(id, at);
                    pairs.emplace_back().Id = id;
                }
                PairAcc& acc = pairs[static_cast<size_t>(at)];
                ++acc.Count;
                acc.Misses += static_cast<int>(pendingMisses.size());
                const std::int64_t d = std::int64_t{r.Time} - prevTime;
                // Only clean intervals within 0..kPauseMs count, which keeps every index within
                // the histogram's bounds.
                if (clean && d >= 0 && d <= kPauseMs) {
                    (recent ? acc.Recent : acc.Earlier).push_back(static_cast<int>(d));
                    ++all[static_cast<size_t>(d)];
                }
            }
            prev = key;
            prevTime = r.Time;
            // Misses and extras are charged only to the pair that ends at the next accepted key.
            clean = true;
            pendingMisses.clear();
        }
    }
    model.MedianMs = MedianOfCounts(all);
    model.MissMedianMs = MedianOfCounts(missIntervals);

    // Costs are kept by index in `pairs` because model.Pairs is re-sorted below while pairIndex
    // still points into `pairs`.
    std::vector<double> costs(pairs.size(), 0.0);  // by index in pairs
    // A pair with many intervals takes its medians from counts per value (intervals are
    // 0..kPauseMs), cheaper than selecting among them three times.
    constexpr int kCountedMedianFrom = 4 * (kPauseMs + 1);
    std::vector<std::int64_t> counts(kPauseMs + 1, 0);
    model.Pairs.reserve(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i) {
        PairAcc& acc = pairs[i];
        const std::uint64_t id = acc.Id;
        PairStat p;
        p.Prev = ids.Name(static_cast<int>(id >> 32));
        p.Key = ids.Name(static_cast<int>(id & 0xFFFFFFFFu));
        p.Count = acc.Count;
        p.Misses = acc.Misses;
        p.Clean = static_cast<int>(acc.Recent.size() + acc.Earlier.size());
        // `counts` must be all zeros on entry, and each increment is undone below to keep it that
        // way. The order is: add recent for the recent median, add earlier for the overall median,
        // remove recent for the earlier median, then remove earlier.
        if (p.Clean >= kCountedMedianFrom) {
            // Counted by value: the recent intervals, then all of them, then the earlier ones.
            for (int v : acc.Recent) ++counts[static_cast<size_t>(v)];
            p.RecentMedianMs = acc.Recent.empty() ? -1 : MedianOfCounts(counts);
            for (int v : acc.Earlier) ++counts[static_cast<size_t>(v)];
            p.MedianMs = MedianOfCounts(counts);
            for (int v : acc.Recent) --counts[static_cast<size_t>(v)];
            p.EarlierMedianMs = acc.Earlier.empty() ? -1 : MedianOfCounts(counts);
            for (int v : acc.Earlier) --counts[static_cast<size_t>(v)];
        } else {
            // MedianMs reorders these vectors, which does not matter since they are merged next.
            p.RecentMedianMs = acc.Recent.empty() ? -1 : MedianMs(acc.Recent);
            p.EarlierMedianMs = acc.Earlier.empty() ? -1 : MedianMs(acc.Earlier);
            std::vector<int> both = std::move(acc.Recent);
            both.insert(both.end(), acc.Earlier.begin(), acc.Earlier.end());
            p.MedianMs = MedianMs(both);
        }
        // Example: pair median 180, overall median 150, MissRate() 0.1, miss median 400 gives 30 +
        // 0.1 × 550 = 85. Pairs with fewer than kMinCleanIntervals clean intervals keep CostMs'
        // initial value.
        if (p.Clean >= kMinCleanIntervals) {
            p.CostMs = std::max(0, p.MedianMs - model.MedianMs) +
                       p.MissRate() * (model.MedianMs + model.MissMedianMs);
        }
        costs[i] = p.CostMs;
        model.Pairs.push_back(std::move(p));
    }
    // Ordered by cost, then count, both descending; names break the remaining ties so the order is
    // repeatable.
    std::sort(model.Pairs.begin(), model.Pairs.end(), [](const PairStat& a, const PairStat& b) {
        if (a.CostMs != b.CostMs) return a.CostMs > b.CostMs;
        if (a.Count != b.Count) return a.Count > b.Count;
        return std::tie(a.Prev, a.Key) < std::tie(b.Prev, b.Key);
    });

    if (model.Runs == 0) return model;
    for (int c = 0; c < records::kChapterTables; ++c) {
        for (int s = 0; s < records::SectionCountOf(c); ++s) {
            const std::vector<QString> keys = SectionKeys(mode, c, s, spelling);
            if (static_cast<int>(keys.size()) < kMinSectionKeys) continue;
            SectionForecast f{c, s, static_cast<int>(keys.size()), 0};
            int prev = -1;
            for (const QString& k : keys) {
                const int key = ids.Find(k);
                // A key never typed has id -1, which breaks the pair chain until a known key
                // follows.
                if (prev >= 0 && key >= 0) {
                    const int at = pairIndex.Find(PairId(prev, key));
                    if (at >= 0) f.SavedMs += costs[static_cast<size_t>(at)];
                }
                prev = key;
            }
            model.Sections.push_back(f);
        }
    }
    // Stable, so sections that tie keep chapter-then-section order.
    std::stable_sort(model.Sections.begin(), model.Sections.end(),
                     [](const SectionForecast& a, const SectionForecast& b) {
                         return a.SavedPer100Keys() > b.SavedPer100Keys();
                     });
    return model;
}

CoachModel BuildCoachModel(const PracticeLog& log, corpus::InputMode mode,
                           const corpus::RomajiSpelling& spelling) {
    // Trims the log's runs with RecentRuns' default limits before building.
    return BuildCoachModel(mode, RecentRuns(log.RunsOf(mode, 0, kCoachRuns)), spelling);
}

QByteArray CoachModelJson(const CoachModel& model) {
    // Indexed by the enum value of the mode.
    static const char* const kModeNames[] = {"romaji", "kana", "english"};
    QJsonObject o;
    o.insert("mode", kModeNames[static_cast<int>(model.Mode)]);
    o.insert("runs", model.Runs);
    o.insert("keys", model.Keys);
    o.insert("median_ms", model.MedianMs);
    o.insert("miss_median_ms", model.MissMedianMs);
    QJsonArray pairs;
    for (const PairStat& p : model.Pairs) {
        // Per-pair recent and earlier medians are not written; costs are rounded to a tenth of a
        // millisecond.
        pairs.append(QJsonObject{{"prev", p.Prev},
                                 {"key", p.Key},
                                 {"count", p.Count},
                                 {"misses", p.Misses},
                                 {"median_ms", p.MedianMs},
                                 {"cost_ms", RoundTenth(p.CostMs)}});
    }
    o.insert("pairs", pairs);
    QJsonArray sections;
    for (const SectionForecast& s : model.Sections) {
        sections.append(QJsonObject{{"chapter", s.Chapter},
                                    {"section", s.Section},
                                    {"keys", s.Keys},
                                    {"saved_ms", RoundTenth(s.SavedMs)}});
    }
    o.insert("sections", sections);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

}  // namespace coach
