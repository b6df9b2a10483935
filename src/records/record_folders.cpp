/*
 * Decides which relative paths a commit journal may name and prepares the record folders at
 * start-up. Fixed record names are built once by calling the record_files path functions on the
 * dummy root "/r" and keeping each result relative to it; day files are matched by pattern.
 * CreateRecordFolders creates missing folders, then always runs commit recovery on the disk store,
 * filtered by IsCommitFileName.
 */
#include "records/record_folders.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <filesystem>
#include <system_error>

#include "records/record_files.h"

namespace records {

const QStringList& RecordFolderNames() {
    static const QStringList names = {
        QStringLiteral("Rome"),      QStringLiteral("Kana"),      QStringLiteral("Engl"),
        QStringLiteral("ReplayR"),   QStringLiteral("ReplayK"),   QStringLiteral("ReplayE"),
        QStringLiteral("Rome/Last"), QStringLiteral("Kana/Last"), QStringLiteral("Engl/Last"),
        QStringLiteral("Rome/Past"), QStringLiteral("Kana/Past"), QStringLiteral("Engl/Past"),
    };
    return names;
}

namespace {

constexpr InputMode kModes[] = {InputMode::Romaji, InputMode::Kana, InputMode::English};

// Every record file name but the day files, relative to the program folder, taken from the
// file-name functions themselves.
QSet<QString> FixedRecordFileNames() {
    // Any absolute root would do; only the paths relative to it are kept.
    const QString root = QStringLiteral("/r");
    const QDir dir(root);
    QSet<QString> names;
    auto add = [&](const QString& path) { names.insert(dir.relativeFilePath(path)); };
    for (InputMode mode : kModes) {
        add(ChapterRankFilePath(root, mode));
        add(HistoryTotalsFilePath(root, mode));
        for (int c = 0; c < kChapterTables; ++c) {
            add(ThroughRankFilePath(root, mode, c));
            add(PracticeRankFilePath(root, mode, c));
            for (RunFileKind kind : {RunFileKind::BestRun, RunFileKind::LastRun}) {
                add(RunFilePath(root, mode, kind, c, corpus::kWholeChapter));
                for (int s = 0; s < SectionCountOf(c); ++s)
                    add(RunFilePath(root, mode, kind, c, s));
            }
        }
    }
    return names;
}

bool IsDayFileName(const QString& relative) {
    const QString root = QStringLiteral("/r");
    const QDir dir(root);
    for (InputMode mode : kModes) {
        const QString prefix =
            dir.relativeFilePath(HistoryFolder(root, mode)) + QStringLiteral("/ ");
        // A mode whose folder prefix does not fit is skipped; the first mode that fits decides the
        // result.
        if (!relative.startsWith(prefix) || !relative.endsWith(QLatin1String(".log"))) continue;
        // The text between the prefix and ".log"; for "Rome/Past/ 10001.log" that is "10001".
        const QString digits = relative.mid(prefix.size(), relative.size() - prefix.size() - 4);
        bool ok = false;
        const qint64 number = digits.toLongLong(&ok);
        // Round-tripping through QString::number rejects signs, leading zeros and blanks. The
        // range admits 10001 up to 10000 + INT32_MAX, so 10000 itself never matches.
        return ok && QString::number(number) == digits && number > kFirstDayFileNumber &&
               number <= kFirstDayFileNumber + qint64{INT32_MAX};
    }
    return false;
}

}  // namespace

bool IsRecordFileName(const QString& relative) {
    // Built on the first call and kept for the rest of the program.
    static const QSet<QString> fixed = FixedRecordFileNames();
    return fixed.contains(relative) || IsDayFileName(relative);
}

bool IsCommitFileName(const QString& relative) {
    return IsRecordFileName(relative) || relative == kMergeLedgerFileName;
}

platform::RecoveryResult RecoverRecords(const QString& programFolder, platform::FileStore& files) {
    return files.RecoverCommit(programFolder, &IsCommitFileName);
}

bool CreateRecordFolders(const QString& programFolder, QString* problem, QStringList* recovery) {
    QDir root(programFolder);
    bool ok = true;
    for (const QString& name : RecordFolderNames()) {
        // Existing folders are skipped, so a second run only creates what is missing.
        if (root.exists(name)) continue;
        const QString path = root.filePath(name);
        std::error_code ec;
        std::filesystem::create_directories(QFile::encodeName(path).toStdString(), ec);
        if (!ec) continue;
        // Only the first failure is reported, but later folders are still attempted.
        if (ok && problem != nullptr) {
            *problem = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(ec.message()));
        }
        ok = false;
    }
    // Recovery runs even when a folder failed, and its messages replace whatever `recovery` held.
    const platform::RecoveryResult recovered = RecoverRecords(programFolder, platform::DiskFiles());
    if (recovery != nullptr) *recovery = recovered.Messages;
    return ok;
}

}  // namespace records
