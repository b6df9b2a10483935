#include "fuzz_targets.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>

#include "corpus/text_rules.h"
#include "platform/binary_file.h"
#include "records/record_files.h"
#include "records/run_file.h"
#include "settings/settings_file.h"

namespace fuzz {

namespace {

QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A failed check: the input is a finding.
void Expect(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

int RankFile(const std::uint8_t* data, std::size_t size) {
    // Chapter rank files and through / practice rank files; the encoding of what was read is
    // the read prefix of the file, padded with zeros.
    platform::BinaryReader chapter(Bytes(data, size));
    records::ChapterRankTables chapters{};
    records::DecodeRankTables(chapter, chapters);
    const QByteArray encoded = records::EncodeRankTables(chapters);
    Expect(encoded.size() == records::kRankTableBytes * records::kChapterTables);
    const qsizetype common = std::min<qsizetype>(encoded.size(), static_cast<qsizetype>(size));
    Expect(encoded.left(common) == Bytes(data, size).left(common));
    platform::BinaryReader section(Bytes(data, size));
    records::SectionRankTables sections{};
    records::DecodeRankTables(section, sections);
    return 0;
}

int RunFile(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the form (a section, or a chapter of one of the modes), the rest is
    // the file.
    if (size == 0) return 0;
    const int pick = data[0] % 37;
    records::RunFileForm form = records::RunFileForm::Section();
    if (pick > 0) {
        form = records::RunFileForm::Chapter(static_cast<corpus::InputMode>((pick - 1) % 3),
                                             (pick - 1) / 3);
    }
    platform::BinaryReader reader(Bytes(data + 1, size - 1));
    const records::RunFile file = records::DecodeRunFile(reader, form);
    Expect(file.Keystrokes.size() <= size);
    for (qsizetype i = -1; i <= file.StrokeCount && i < 100000; i += 97) file.KeystrokeAt(i);
    (void)records::EncodeRunFile(file, form);
    return 0;
}

int HistoryFiles(const std::uint8_t* data, std::size_t size) {
    platform::BinaryReader totalsReader(Bytes(data, size));
    const records::HistoryTotals totals = records::DecodeHistoryTotals(totalsReader);
    Expect(records::EncodeHistoryTotals(totals).size() == records::kHistoryTotalsBytes);
    platform::BinaryReader dayReader(Bytes(data, size));
    const records::HistoryDay day = records::DecodeHistoryDay(dayReader);
    Expect(records::EncodeHistoryDay(day).size() == records::kHistoryDayBytes);
    (void)records::DateOfDayNumber(day.Date);
    (void)records::HistoryDayFilePath(QStringLiteral("/r"), corpus::InputMode::Romaji,
                                      std::max(totals.DayCount, 0));
    return 0;
}

int SettingsFile(const std::uint8_t* data, std::size_t size) {
    const settings::ParsedSettings parsed = settings::ParseSettings(Bytes(data, size));
    Expect(parsed.FieldsFound >= 0 && parsed.FieldsFound <= settings::kFieldCount);
    // What was read is written back as a file that reads without a fault and is written back
    // byte for byte.
    const QByteArray text = settings::SettingsText(parsed.Settings);
    const settings::ParsedSettings again = settings::ParseSettings(text);
    Expect(again.UnusableFields == 0 && again.FieldsFound == settings::kFieldCount);
    Expect(settings::SettingsText(again.Settings) == text);
    return 0;
}

int CorpusLines(const std::uint8_t* data, std::size_t size) {
    // Every line as an annotated Japanese line and as an English line.
    const QString text = QString::fromUtf8(Bytes(data, size));
    for (const QString& line : text.split(u'\n')) {
        std::vector<corpus::ReadingPair> pairs;
        QString error;
        corpus::TextLine romaji;
        if (corpus::ParseAnnotatedLine(line, pairs, &error)) {
            if (corpus::DeriveRomajiLine(pairs, romaji, &error)) {
                (void)corpus::ShortestRomajiCount(romaji.KeyString);
            }
            (void)corpus::DeriveKanaLine(pairs);
        }
        (void)corpus::DeriveEnglishLine(line);
    }
    return 0;
}

}  // namespace fuzz
