/*
 * Converts SettingsFile to and from its fixed 440-line text. One template walk, VisitFields,
 * states the field order and runs with either a Writer, which appends each field as a CR LF line,
 * or a Reader, which consumes lines in that same order and counts unusable ones. ParseSettings
 * adds a section-index check, and LoadSettingsFrom counts missing lines and creates an absent
 * file. The rest are start-up rules for window placement, defaults and menu items.
 */
#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/cp932.h"

namespace settings {
namespace {

constexpr std::uint8_t kMaxChapter = corpus::kChapterCount - 1;
constexpr float kMaxMissRateLimit = 25.0f;
constexpr float kMaxChapterStep = 4.0f;
constexpr float kMaxSectionStep = 2.0f;
constexpr int kDefaultMissRateLimit = 25;

// The full-width quotation mark that stands in for a double quote inside a written text.
const QChar kQuoteStandIn(0xFF02);

// Walks the 440 fields in file order, handing each to `io` with the range the program can use.
// The same walk writes and reads, so the order is stated once.
template <typename Io>
void VisitFields(SettingsFile& s, Io& io) {
    // Each io call emits or consumes exactly one line, and the bounds passed here are the Reader's
    // only range checks.
    io.Byte(s.LastChapter, kMaxChapter);
    io.Long(s.WindowTop);
    io.Long(s.WindowLeft);
    io.Byte(s.LowerDisplayMode, 255);
    io.Bool(s.Reserved1);
    io.Bool(s.MissSoundOff);
    io.Bool(s.Reserved2);
    io.Text(s.EntryName);
    for (IndicatorSteps& steps : s.IndicatorStep) {
        io.Single(steps.ChapterStepAhead, 0.0f, kMaxChapterStep);
        io.Single(steps.ChapterStepBehind, 0.0f, kMaxChapterStep);
        io.Single(steps.SectionStepAhead, 0.0f, kMaxSectionStep);
        io.Single(steps.SectionStepBehind, 0.0f, kMaxSectionStep);
    }
    for (std::uint8_t& level : s.GoalLevel) io.Byte(level, 5);
    for (bool& set : s.GoalSet) io.Bool(set);
    // The Writer always returns true; the Reader returns false only for a present but unusable
    // value, so a missing line keeps MissLimitInitialized as read.
    const bool limitUsable = io.Single(s.MissRateLimit, 0.0f, kMaxMissRateLimit);
    io.Spelling(s.Spelling.JiSpelling, 1);
    io.Spelling(s.Spelling.FuSpelling, 1);
    io.Spelling(s.Spelling.ShaSpelling, 1);
    // Cha has three choices (0..2), the other spellings two.
    io.Spelling(s.Spelling.ChaSpelling, 2);
    io.Byte(s.CountdownSetting, 255);
    io.Bool(s.Reserved3);
    io.Bool(s.MissLimitInitialized);
    io.Bool(s.Reserved4);
    io.Bool(s.Reserved5);
    io.Bool(s.Reserved6);
    io.Byte(s.LastInputMode, 2);
    io.Bool(s.LastSectionMode);
    io.Long(s.LastSectionIndex);
    // Each of the 200 slots takes two lines, a number then a quoted text: 40 leading fields plus
    // 400 give the 440.
    for (int slot = 0; slot < kExtraSlotCount; ++slot) {
        if (slot == 0) {
            io.SpellingNumber(s.Spelling.NSpelling, 1);
        } else if (slot == 1) {
            io.SpellingNumber(s.Spelling.KaSpelling, 1);
        } else {
            io.Long(s.ReservedNumbers[slot - 2]);
        }
        io.RawText(s.ReservedTexts[slot]);
    }
    // A limit the program could not use is put back to its default at start-up.
    if (!limitUsable) s.MissLimitInitialized = false;
}

}  // namespace

QByteArray ShortestSingleText(float value) {
    if (!std::isfinite(value)) value = 0;
    if (value == 0) value = 0;  // no "-0"
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return QByteArray("0");
    return QByteArray(buf, static_cast<qsizetype>(end - buf));
}

namespace {

class Writer {
 public:
    // The Writer ignores the range arguments and writes each value as held in memory.
    void Byte(std::uint8_t& v, int) { Line(QByteArray::number(v)); }
    void Long(std::int32_t& v) { Line(QByteArray::number(v)); }
    void Spelling(int& v, int) { Line(QByteArray::number(v)); }
    void SpellingNumber(int& v, int) { Line(QByteArray::number(v)); }
    bool Single(float& v, float, float) {
        Line(ShortestSingleText(v));
        return true;
    }
    void Bool(bool& v) { Line(v ? QByteArray("#TRUE#") : QByteArray("#FALSE#")); }
    // One line per field: a raw line break would split the text into two lines and shift every
    // later field, and a bare quote could not be told apart from the delimiters.
    void Text(QString& v) {
        QString safe = v;
        safe.replace(QLatin1Char('"'), kQuoteStandIn);
        safe.replace(QLatin1Char('\r'), QLatin1Char(' '));
        safe.replace(QLatin1Char('\n'), QLatin1Char(' '));
        RawText(platform::Cp932::Encode(safe));
    }
    // Bytes go out unchanged, so reserved slot texts round-trip as read.
    void RawText(const QByteArray& v) { Line('"' + v + '"'); }

    QByteArray bytes;

 private:
    void Line(const QByteArray& text) {
        bytes.append(text);
        bytes.append("\r\n");
    }
};

class Reader {
 public:
    // Stripping a trailing '\r' lets both CR LF and LF files read; lines beyond the 440th are
    // dropped, so found() never exceeds kFieldCount.
    explicit Reader(const QByteArray& text) {
        lines_ = text.split('\n');
        // A final line end leaves an empty piece after it, which is no field.
        if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
        for (QByteArray& line : lines_) {
            if (line.endsWith('\r')) line.chop(1);
        }
        if (lines_.size() > kFieldCount) lines_.resize(kFieldCount);
    }

    int found() const { return static_cast<int>(lines_.size()); }
    int unusable = 0;

    // A missing or unusable line leaves `v` at its fresh value.
    void Byte(std::uint8_t& v, int max) {
        if (auto n = NextInteger(0, max)) v = static_cast<std::uint8_t>(*n);
    }
    void Long(std::int32_t& v) {
        if (auto n = NextInteger(std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max())) {
            v = static_cast<std::int32_t>(*n);
        }
    }
    void Spelling(int& v, int max) {
        if (auto n = NextInteger(0, max)) v = static_cast<int>(*n);
    }
    void SpellingNumber(int& v, int max) { Spelling(v, max); }
    bool Single(float& v, float min, float max) {
        const QByteArray* line = Next();
        if (!line) return true;  // missing: fresh value, nothing unusable
        const QByteArray t = line->trimmed();
        float f = 0;
        // The whole trimmed text must be consumed, so "2.5x" counts as unusable rather than
        // reading as 2.5.
        auto [end, ec] = std::from_chars(t.constData(), t.constData() + t.size(), f);
        if (t.isEmpty() || ec != std::errc() || end != t.constData() + t.size() ||
            !std::isfinite(f) || f < min || f > max) {
            ++unusable;
            return false;
        }
        v = f;
        return true;
    }
    void Bool(bool& v) {
        const QByteArray* line = Next();
        if (!line) return;
        // Upper-casing accepts "#true#" and similar spellings.
        const QByteArray t = line->trimmed().toUpper();
        if (t == "#TRUE#") {
            v = true;
        } else if (t == "#FALSE#") {
            v = false;
        } else {
            ++unusable;
        }
    }
    void Text(QString& v) {
        QByteArray raw;
        if (NextText(raw)) v = platform::Cp932::Decode(raw);
    }
    void RawText(QByteArray& v) { NextText(v); }

 private:
    const QByteArray* Next() {
        if (pos_ >= lines_.size()) return nullptr;
        return &lines_[pos_++];
    }
    // A plain decimal integer within min..max; nothing for a missing or unusable field.
    std::optional<long long> NextInteger(long long min, long long max) {
        const QByteArray* line = Next();
        if (!line) return std::nullopt;
        bool ok = false;
        // toLongLong rejects non-decimal text; an out-of-range value is also counted as unusable.
        const long long n = line->trimmed().toLongLong(&ok);
        if (!ok || n < min || n > max) {
            ++unusable;
            return std::nullopt;
        }
        return n;
    }
    // Everything between the first and the last double quote of the line, so that a quote
    // inside a text written by another program does not shift the fields after it.
    bool NextText(QByteArray& v) {
        const QByteArray* line = Next();
        if (!line) return false;
        const QByteArray t = line->trimmed();
        // "" is a valid empty text; "a"b" yields the three bytes a"b.
        if (t.size() < 2 || !t.startsWith('"') || !t.endsWith('"')) {
            ++unusable;
            return false;
        }
        v = t.mid(1, t.size() - 2);
        return true;
    }

    QList<QByteArray> lines_;
    qsizetype pos_ = 0;
};

}  // namespace

QByteArray SettingsText(const SettingsFile& settings) {
    // The shared walk takes a non-const reference, so the caller's settings are walked through a
    // copy.
    SettingsFile copy = settings;
    Writer writer;
    VisitFields(copy, writer);
    return writer.bytes;
}

ParsedSettings ParseSettings(const QByteArray& text) {
    ParsedSettings result;
    Reader reader(text);
    VisitFields(result.Settings, reader);
    result.FieldsFound = reader.found();
    result.UnusableFields = reader.unusable;
    // A section the chapter does not have would name run files of a range that does not exist:
    // it reads as the first section, like the list shows it.
    std::int32_t& section = result.Settings.LastSectionIndex;
    // The walk has already range-checked LastChapter, so SectionCount gets a valid chapter; a bad
    // index counts as one more unusable field.
    if (section < 0 || section >= corpus::SectionCount(result.Settings.LastChapter)) {
        section = 0;
        ++result.UnusableFields;
    }
    return result;
}

LoadResult LoadSettingsFrom(const QString& path) {
    LoadResult result;
    QFile file(path);
    if (!QFileInfo::exists(path)) {
        result.Created = true;
        result.Write = SaveSettingsTo(path, result.Settings);
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable: run on fresh values, leave the file for the save at exit.
        result.UnusableFields = kFieldCount;
        return result;
    }
    const ParsedSettings parsed = ParseSettings(file.readAll());
    result.Settings = parsed.Settings;
    // For example, a 400-line file with 2 bad fields reports 2 + (440 - 400) = 42.
    result.UnusableFields = parsed.UnusableFields + (kFieldCount - parsed.FieldsFound);
    return result;
}

LoadResult LoadSettings(const QString& programFolder) {
    return LoadSettingsFrom(QDir(programFolder).filePath(kSettingsFileName));
}

platform::WriteResult SaveSettingsTo(const QString& path, const SettingsFile& settings) {
    return platform::ReplaceFile(path, SettingsText(settings));
}

platform::WriteResult SaveSettings(const QString& programFolder, const SettingsFile& settings) {
    return SaveSettingsTo(QDir(programFolder).filePath(kSettingsFileName), settings);
}

WindowPlacement PlaceWindow(int storedTop, int storedLeft, int screenWidth, int screenHeight,
                            int windowWidth, int windowHeight) {
    // Example: with a window 9000 twips wide, a stored left below -7980 is rejected.
    const bool rejected = storedTop == 0 || storedTop > screenHeight - 480 ||
                          storedLeft > screenWidth - 480 || storedTop < 0 ||
                          storedLeft < 1020 - windowWidth;
    if (!rejected) return {storedTop, storedLeft, false};
    const auto half = [](int v) { return static_cast<int>(std::floor(v / 2.0)); };
    // Centring floors half the difference: a 15360-wide screen and a 9000-wide window give left
    // 3180.
    return {half(screenHeight - windowHeight), half(screenWidth - windowWidth), true};
}

QPoint KeepOnScreen(const QRect& window, const QRect& area) {
    const auto fit = [](int pos, int size, int areaPos, int areaSize) {
        // The far edge is pulled in first; the max then puts the near edge on the area's start
        // when the window is larger. Example: area 0..1920, window at 1800 with width 400 moves to
        // 1520.
        if (pos + size > areaPos + areaSize) pos = areaPos + areaSize - size;
        return std::max(pos, areaPos);
    };
    return {fit(window.x(), window.width(), area.x(), area.width()),
            fit(window.y(), window.height(), area.y(), area.height())};
}

void PutDefaultMissLimit(SettingsFile& settings) {
    // The flag is saved with the file, so the default is applied only until it is set.
    if (settings.MissLimitInitialized) return;
    settings.MissLimitInitialized = true;
    settings.MissRateLimit = kDefaultMissRateLimit;
}

void PutDefaultIndicatorSteps(SettingsFile& settings, InputMode mode) {
    IndicatorSteps& s = settings.IndicatorStep[static_cast<int>(mode)];
    const IndicatorSteps& d = kDefaultIndicatorSteps;
    // Only zero steps are replaced, so a step the user set is kept.
    if (s.ChapterStepAhead == 0) s.ChapterStepAhead = d.ChapterStepAhead;
    if (s.ChapterStepBehind == 0) s.ChapterStepBehind = d.ChapterStepBehind;
    if (s.SectionStepAhead == 0) s.SectionStepAhead = d.SectionStepAhead;
    if (s.SectionStepBehind == 0) s.SectionStepBehind = d.SectionStepBehind;
}

StepPair RunSteps(const IndicatorSteps& steps, bool sectionMode) {
    if (sectionMode) return {steps.SectionStepAhead, steps.SectionStepBehind};
    return {steps.ChapterStepAhead, steps.ChapterStepBehind};
}

int CountdownItem(int countdownSetting) {
    // Any value outside 0..2 maps to item 3.
    return countdownSetting >= 0 && countdownSetting <= 2 ? countdownSetting : 3;
}

int LowerDisplayItem(int lowerDisplayMode) {
    // Any value other than 0 or 1 maps to item 2.
    return lowerDisplayMode == 0 || lowerDisplayMode == 1 ? lowerDisplayMode : 2;
}

}  // namespace settings
