/*
 * Formats one mode's record store as best.csv rows, history.csv rows and a runs.json document, and
 * writes these for every mode. ExportRecords loads each store, builds all byte buffers first, then
 * creates each folder and replaces each file in turn through platform::ReplaceFile. Rank-table
 * rows take speeds and grades from the scoring functions and dates from the slot's BestDate or the
 * day files; floats are printed with std::to_chars so they read back as the same stored value.
 */
#include "progress/export.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>
#include <cmath>

#include "platform/binary_file.h"
#include "scoring/scoring.h"

namespace progress {

using namespace records;

namespace {

// The shortest text that reads back as the same single-precision number.
QString FloatText(float v) {
    // to_chars writes no terminating zero, so the returned end pointer gives the length of the
    // text.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// A single-precision value as the double that prints as its shortest text (199.199, not the
// widened 199.19900512695312).
double ShortestDouble(float v) { return FloatText(v).toDouble(); }

// Seconds of a run file as JSON shows them: to the millisecond.
double Milliseconds(float seconds) { return std::round(double(seconds) * 1000.0) / 1000.0; }

QString DateText(std::int32_t day) {
    // Day numbers of zero or below, and ones that map to no valid date, give an empty field.
    if (day <= 0) return {};
    const QDate date = DateOfDayNumber(day);
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString KindName(engine::StrokeKind kind) {
    switch (kind) {
        case engine::StrokeKind::Accepted:
            return QStringLiteral("accepted");
        case engine::StrokeKind::Completed:
            return QStringLiteral("completed");
        case engine::StrokeKind::Missed:
            return QStringLiteral("missed");
        case engine::StrokeKind::Extra:
            return QStringLiteral("extra");
        case engine::StrokeKind::Ignored:
            return QStringLiteral("ignored");
    }
    // A value outside the five named kinds is written as its number.
    return QString::number(static_cast<int>(kind));
}

const RankTable& TableOf(const ModeStore& store, TableKind kind, const Range& range) {
    // Through tables are indexed by chapter and section directly, so range.Section must index a
    // section of the chapter here.
    if (kind == TableKind::Through)
        return store
            .Through[static_cast<size_t>(range.Chapter)][static_cast<size_t>(range.Section)];
    return store.TableOf(range);
}

void AppendTableRows(QByteArray& csv, const ModeStore& store, TableKind kind, const Range& range) {
    const RankTable& table = TableOf(store, kind, range);
    for (int k = 0; k < kRankSlots; ++k) {
        const RankEntry& e = table[k];
        // The negated comparison also rejects NaN, so damaged bytes give no row.
        if (IsEmptySlot(e.Seconds) || !(e.Seconds > 0.0f) || !std::isfinite(e.Seconds))
            continue;  // no record, or damaged bytes
        // Misses are written for slot 0 and for every through slot; other slots leave the field
        // empty.
        const bool missesKept = k == 0 || kind == TableKind::Through;
        const std::optional<std::int32_t> date = DateOfSlot(store, kind, range, k);
        csv += CsvLine({RangeName(range), TableKindName(kind), QString::number(k + 1),
                        FloatText(e.Seconds), missesKept ? QString::number(e.Misses) : QString(),
                        date ? DateText(*date) : QString(), SpeedText(store.Mode, range, e.Seconds),
                        GradeText(store.Mode, range, e.Seconds)});
    }
}

}  // namespace

QString ExportFolderName(InputMode mode) {
    switch (mode) {
        case InputMode::Romaji:
            return QStringLiteral("romaji");
        case InputMode::Kana:
            return QStringLiteral("kana");
        case InputMode::English:
            return QStringLiteral("english");
    }
    return {};
}

QString TableKindName(TableKind kind) {
    switch (kind) {
        case TableKind::Chapter:
            return QStringLiteral("chapter");
        case TableKind::Practice:
            return QStringLiteral("practice");
        case TableKind::Through:
            return QStringLiteral("through");
    }
    return {};
}

QByteArray CsvLine(const QStringList& fields) {
    QStringList out;
    for (const QString& f : fields) {
        // Only a field holding a comma, a quote, CR or LF is quoted, with inner quotes doubled:
        // a"b,c becomes "a""b,c".
        if (f.contains(u',') || f.contains(u'"') || f.contains(u'\n') || f.contains(u'\r')) {
            QString quoted = f;
            quoted.replace(u'"', QStringLiteral("\"\""));
            out << u'"' + quoted + u'"';
        } else {
            out << f;
        }
    }
    // The fields are joined first and the whole line is encoded as UTF-8, ending in CR LF.
    return out.join(u',').toUtf8() + "\r\n";
}

std::optional<std::int32_t> DateOfSlot(const ModeStore& store, TableKind kind, const Range& range,
                                       int slot) {
    const RankTable& table = TableOf(store, kind, range);
    if (slot == 0) {
        // A slot 0 without a positive BestDate falls through to the history search like the other
        // slots.
        if (table.BestDate() > 0) return table.BestDate();
    }
    if (kind == TableKind::Through) return std::nullopt;  // laps are not in the day files
    const float seconds = table[slot].Seconds;
    const int historySlot = SectionSlot(range.Chapter, range.Section);
    // The first day file in store order whose best for the range equals the slot's time exactly,
    // compared as floats, gives the date; a time that was never a day's best has none.
    for (const StoredDay& d : store.Days) {
        if (d.Day.Slots[static_cast<size_t>(historySlot)].BestSeconds == seconds && d.Day.Date > 0)
            return d.Day.Date;
    }
    return std::nullopt;
}

QString SpeedText(InputMode mode, const Range& range, double seconds) {
    const corpus::SectionInfo& info = SectionOf(mode, range);
    // A non-positive time or a range without keys gives an empty field; speeds are written with
    // three decimals.
    if (info.KeyCount <= 0 || seconds <= 0) return {};
    return QString::number(scoring::Speed(info.KeyCount, seconds), 'f', 3);
}

QString GradeText(InputMode mode, const Range& range, double seconds) {
    const corpus::SectionInfo& info = SectionOf(mode, range);
    if (info.KeyCount <= 0 || seconds <= 0) return {};
    return scoring::GradeOf(mode,
                            scoring::GradeValue(mode, seconds, info.KeyCount, info.RomajiKeyCount))
        .Code;
}

QByteArray BestCsv(const ModeStore& store) {
    QByteArray csv =
        CsvLine({QStringLiteral("range"), QStringLiteral("table"), QStringLiteral("rank"),
                 QStringLiteral("seconds"), QStringLiteral("misses"), QStringLiteral("date"),
                 QStringLiteral("speed"), QStringLiteral("grade")});
    // Per chapter: the whole-chapter table, then every section's practice table, then every
    // section's through table.
    for (int c = 0; c < kChapterTables; ++c) {
        AppendTableRows(csv, store, TableKind::Chapter, {c, corpus::kWholeChapter});
        for (int s = 0; s < SectionCountOf(c); ++s)
            AppendTableRows(csv, store, TableKind::Practice, {c, s});
        for (int s = 0; s < SectionCountOf(c); ++s)
            AppendTableRows(csv, store, TableKind::Through, {c, s});
    }
    return csv;
}

QByteArray HistoryCsv(const ModeStore& store) {
    QByteArray csv = CsvLine({QStringLiteral("date"), QStringLiteral("range"),
                              QStringLiteral("practice_seconds"), QStringLiteral("runs"),
                              QStringLiteral("interruptions"), QStringLiteral("lost_seconds"),
                              QStringLiteral("best_seconds")});
    for (const StoredDay& d : store.Days) {
        const HistoryDay& day = d.Day;
        const QString date = DateText(day.Date);
        qint64 runs = 0;
        // The day's "all" row sums the runs of every slot in 64 bits and leaves best_seconds
        // empty.
        for (const HistoryDaySlot& s : day.Slots) runs += s.Runs;
        csv += CsvLine({date, QStringLiteral("all"), FloatText(day.PracticeSeconds),
                        QString::number(runs), QString::number(day.Interruptions),
                        FloatText(day.LostSeconds), QString()});
        for (int x = 0; x < kSectionSlotCount; ++x) {
            const HistoryDaySlot& s = day.Slots[static_cast<size_t>(x)];
            // A slot equal to a default-constructed one was not touched that day and gets no row;
            // a non-positive best is written as an empty field.
            if (s == HistoryDaySlot{}) continue;
            const SlotRange r = RangeOfSectionSlot(x);
            csv += CsvLine({date, RangeName({r.Chapter, r.Section}), FloatText(s.PracticeSeconds),
                            QString::number(s.Runs), QString::number(s.Interruptions),
                            FloatText(s.LostSeconds),
                            s.BestSeconds > 0 ? FloatText(s.BestSeconds) : QString()});
        }
    }
    return csv;
}

QByteArray RunsJson(const ModeStore& store) {
    QJsonArray runs;
    for (const StoredRun& run : store.Runs) {
        const RunFile& f = run.File;
        QJsonArray log;
        // Times are taken relative to the first keystroke record, which the loop below skips, so a
        // run with no records gets an empty log.
        const std::int64_t start = f.Keystrokes.empty() ? 0 : f.Keystrokes.front().Time;
        for (size_t i = 1; i < f.Keystrokes.size(); ++i) {
            const engine::KeystrokeRecord& k = f.Keystrokes[i];
            log.append(QJsonObject{{QStringLiteral("time_ms"), double(k.Time - start)},
                                   {QStringLiteral("key"), k.Key},
                                   {QStringLiteral("kind"), KindName(k.Kind)}});
        }
        runs.append(QJsonObject{
            {QStringLiteral("range"), RangeName(run.Of)},
            {QStringLiteral("chapter"), run.Of.Chapter},
            {QStringLiteral("section"),
             run.Of.WholeChapter() ? QJsonValue() : QJsonValue(run.Of.Section)},
            {QStringLiteral("kind"),
             run.Kind == RunFileKind::BestRun ? QStringLiteral("best") : QStringLiteral("last")},
            {QStringLiteral("seconds"), Milliseconds(f.Header.RunSeconds)},
            {QStringLiteral("rank"), f.Header.Rank},
            {QStringLiteral("misses"), f.Header.Misses},
            {QStringLiteral("top_speed"), ShortestDouble(f.Header.TopSpeed)},
            {QStringLiteral("worst_speed"), ShortestDouble(f.Header.WorstSpeed)},
            {QStringLiteral("records"), log},
        });
    }
    const QJsonObject root{{QStringLiteral("mode"), ExportFolderName(store.Mode)},
                           {QStringLiteral("runs"), runs}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

ExportResult ExportRecords(const QString& root, const QString& outDir) {
    struct Pending {
        QString path;
        QByteArray bytes;
    };
    // All buffers are formatted, for every mode, before the first folder or file is touched.
    std::vector<Pending> files;
    for (InputMode mode : kAllModes) {
        const ModeStore store = LoadModeStore(root, mode);
        const QString folder = QDir(outDir).filePath(ExportFolderName(mode));
        files.push_back({folder + QStringLiteral("/best.csv"), BestCsv(store)});
        files.push_back({folder + QStringLiteral("/history.csv"), HistoryCsv(store)});
        files.push_back({folder + QStringLiteral("/runs.json"), RunsJson(store)});
    }

    ExportResult result;
    for (const Pending& p : files) {
        const QString folder = QFileInfo(p.path).absolutePath();
        // The folder is made again for each file; mkpath succeeds when it already exists, and on
        // failure the message names the folder with native separators.
        if (!QDir().mkpath(folder)) {
            result.ok = false;
            result.error = QStringLiteral("%1: フォルダを作成できません")
                               .arg(QDir::toNativeSeparators(folder));
            return result;
        }
        // The checked, synced write of the record store: a full disk never leaves a short file.
        const platform::WriteResult written = platform::ReplaceFile(p.path, p.bytes);
        // The first failed write stops the export; the files written before it remain and stay
        // listed in written.
        if (!written.ok) {
            result.ok = false;
            result.error = written.error;
            return result;
        }
        result.written << p.path;
    }
    return result;
}

}  // namespace progress
