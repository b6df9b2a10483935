#pragma once

// The persisted settings ("ComHK.hkz" in the program folder): 440 text fields, one per line,
// Shift-JIS with CR LF. Read once at start-up (created when missing), changed in memory by the
// menus and dialogs, written whole when the main window closes.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>

#include "corpus/corpus.h"
#include "platform/binary_file.h"

namespace settings {

using corpus::InputMode;

inline constexpr int kFieldCount = 440;
inline constexpr int kExtraSlotCount = 200;
inline const QString kSettingsFileName = QStringLiteral("ComHK.hkz");

// Seconds per goal-indicator block of one input mode; 0 = not set yet (the default is put in
// place when the mode is selected).
struct IndicatorSteps {
    float ChapterStepAhead = 0;
    float ChapterStepBehind = 0;
    float SectionStepAhead = 0;
    float SectionStepBehind = 0;
    bool operator==(const IndicatorSteps&) const = default;
};

// All persisted values, in file order. Fresh (default-constructed) values are those of a file
// the program creates itself. Arrays per mode are indexed by InputMode (Romaji, Kana, English).
struct SettingsFile {
    std::uint8_t LastChapter = 0;
    std::int32_t WindowTop = 0;  // twips; 0 = no stored position
    std::int32_t WindowLeft = 0;
    std::uint8_t LowerDisplayMode = 0;  // 0 whole lower line, 1 reading only, 2 none
    bool Reserved1 = false;
    bool MissSoundOff = false;
    bool Reserved2 = false;
    QString EntryName;
    std::array<IndicatorSteps, 3> IndicatorStep{};
    std::array<std::uint8_t, 3> GoalLevel{};
    std::array<bool, 3> GoalSet{};
    float MissRateLimit = 0;  // percent
    // JiSpelling, FuSpelling, ShaSpelling, ChaSpelling are fields 28-31; NSpelling and
    // KaSpelling are the numbers of extra slots 0 and 1.
    corpus::RomajiSpelling Spelling;
    std::uint8_t CountdownSetting = 0;  // 0 three seconds, 1 two, 2 one, 3 start at once
    bool Reserved3 = false;
    bool MissLimitInitialized = false;
    bool Reserved4 = false;
    bool Reserved5 = false;
    bool Reserved6 = false;
    std::uint8_t LastInputMode = 0;
    bool LastSectionMode = false;
    std::int32_t LastSectionIndex = 0;
    // Extra slot numbers 2..199 (index 0 = slot 2) and all 200 slot texts, carried unchanged.
    // The texts are kept as the Shift-JIS bytes between their quotes.
    std::array<std::int32_t, kExtraSlotCount - 2> ReservedNumbers{};
    std::array<QByteArray, kExtraSlotCount> ReservedTexts{};

    bool operator==(const SettingsFile&) const = default;
};

// The file's text for `settings`: 440 lines ending in CR LF. An EntryName is written in a safe
// form: a double quote (which the quoted text form cannot hold) becomes the full-width "＂",
// and a line break becomes a blank.
QByteArray SettingsText(const SettingsFile& settings);

// A Single in its file form: the shortest decimal text that reads back as the same value, with
// "." as the decimal point and no exponent (25, 2.5, 0.5). Also the plain form of a limit in
// messages.
QByteArray ShortestSingleText(float value);

struct ParsedSettings {
    SettingsFile Settings;
    int FieldsFound = 0;     // lines present, at most 440
    int UnusableFields = 0;  // present but not of their type or range: fresh value used
};

// Reads the text of a settings file. Missing fields (a short file) and unusable ones take their
// fresh values; the parse never fails. Beyond its type, a field is unusable when the program
// could not use the value: a chapter above 11, an input mode above 2, a goal level above 5, a
// spelling outside its choices, a step outside 0..4 s (section steps 0..2 s), a miss-rate limit
// outside 0..25 % (MissLimitInitialized then reads as false, so the default limit comes back).
ParsedSettings ParseSettings(const QByteArray& text);

struct LoadResult {
    SettingsFile Settings;
    bool Created = false;         // no file was there: it was created with fresh values
    int UnusableFields = 0;       // missing or unusable fields filled with fresh values
    platform::WriteResult Write;  // outcome of creating a missing file
};

// LoadSettings of the settings file in `programFolder`: reads it, or creates it when missing.
LoadResult LoadSettings(const QString& programFolder);
LoadResult LoadSettingsFrom(const QString& path);

// SaveSettings: rewrites the whole file atomically (a read-only file is made writable first).
// A failure is returned, the old file being left intact.
platform::WriteResult SaveSettings(const QString& programFolder, const SettingsFile& settings);
platform::WriteResult SaveSettingsTo(const QString& path, const SettingsFile& settings);

// --- Start-up rules --------------------------------------------------------------------------

struct WindowPlacement {
    int Top = 0;
    int Left = 0;
    bool Centred = false;
};

// Where the main window goes (all values in twips): at the stored position unless it is unset
// (top 0) or lies off the screen, otherwise centred.
WindowPlacement PlaceWindow(int storedTop, int storedLeft, int screenWidth, int screenHeight,
                            int windowWidth, int windowHeight);

// A placed window moved as little as possible so that the whole of `window` lies on `area` (the
// screen's available geometry; any one unit). Where the window is larger than the area, its
// left or top edge is put on the area's. The stored-position rule above still decides first;
// this keeps a window stored under another display scale or monitor set-up in full view.
QPoint KeepOnScreen(const QRect& window, const QRect& area);

// Puts the default miss-rate limit (25 %) in place once, the first time the program starts.
void PutDefaultMissLimit(SettingsFile& settings);

// Replaces each indicator step of `mode` that is 0 by its default (1.0, 2.0, 0.5, 1.0 s).
void PutDefaultIndicatorSteps(SettingsFile& settings, InputMode mode);
inline constexpr IndicatorSteps kDefaultIndicatorSteps{1.0f, 2.0f, 0.5f, 1.0f};

struct StepPair {
    float Ahead = 0;
    float Behind = 0;
};
// The block sizes of a run: the chapter pair for whole-chapter runs, the section pair otherwise.
StepPair RunSteps(const IndicatorSteps& steps, bool sectionMode);

// The checked countdown item (0 "３秒後", 1 "２秒後", 2 "１秒後", 3 "すぐに") of a
// CountdownSetting; any value above 2 starts at once (the count itself is the run's,
// engine::CountdownLengthOf).
int CountdownItem(int countdownSetting);

// The checked lower-display item: 0 whole, 1 reading only, 2 none (for any other value).
int LowerDisplayItem(int lowerDisplayMode);

}  // namespace settings
