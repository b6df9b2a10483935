#pragma once

// Runs to show in the record-detail tests and benchmark: a section run written keystroke by
// keystroke, and flawless runs of any range typed from the loaded practice text.

#include <QString>
#include <initializer_list>
#include <vector>

#include "corpus/corpus.h"
#include "engine/run_records.h"
#include "records/run_file.h"
#include "views/record_detail/record_detail_rows.h"

namespace detail_runs {

struct Stroke {
    const char* Key;  // UTF-8
    engine::StrokeKind Kind;
    int Interval;  // ms since the record before
};

constexpr engine::StrokeKind A = engine::StrokeKind::Accepted;
constexpr engine::StrokeKind C = engine::StrokeKind::Completed;
constexpr engine::StrokeKind M = engine::StrokeKind::Missed;
constexpr engine::StrokeKind X = engine::StrokeKind::Extra;
constexpr engine::StrokeKind I = engine::StrokeKind::Ignored;

// A section run of the given strokes starting at tick `start`; RunSeconds runs to the last one.
inline records::RunFile SectionRun(std::initializer_list<Stroke> strokes, int start = 10000) {
    records::RunFile run;
    run.Keystrokes.push_back({start, QString(), A});
    int time = start;
    for (const Stroke& s : strokes) {
        time += s.Interval;
        run.Keystrokes.push_back({time, QString::fromUtf8(s.Key), s.Kind});
        if (s.Kind == engine::StrokeKind::Missed) ++run.Header.Misses;
    }
    run.StrokeCount = static_cast<int>(run.Keystrokes.size()) - 1;
    run.Header.RunSeconds = static_cast<float>((time - start) / 1000.0);
    run.Header.Rank = 1;
    return run;
}

// A flawless run of a whole chapter (section = kWholeChapter) or one section: one record per
// loaded key, `interval` ms apart (key `slowKey`, counted from 0, comes `slowBy` ms later), the
// last key of each display character Completed. Whole-chapter runs get their line ends and, per
// section, the lap of its lines with rank 3 and no misses.
inline records::RunFile FlawlessRun(corpus::InputMode mode, int chapter, int section,
                                    int interval = 150, int slowKey = -1, int slowBy = 0) {
    const int start = 50000;
    corpus::RunText text;
    const corpus::RomajiSpelling spelling;
    if (section == corpus::kWholeChapter) {
        corpus::LoadChapterRun(mode, chapter, spelling, text);
    } else {
        corpus::LoadSectionRun(mode, chapter, section, spelling, text);
    }
    records::RunFile run;
    run.Keystrokes.push_back({start, QString(), A});
    const int keys = static_cast<int>(text.KeyChars.size()) - corpus::kTrailingKeys;
    std::vector<int> lineEndTimes;
    int time = start;
    int line = 0;
    int displayPos = 0;
    for (int k = 0; k < keys; ++k) {
        time += interval + (k == slowKey ? slowBy : 0);
        const QChar code = text.KeyCodes[k];
        const bool completes =
            code == u'1' || code == u'9' || code == u'z' || code == u'k' || code == u'１';
        const QString key = mode == corpus::InputMode::Kana ? QString::number(text.KanaKeyCode[k])
                                                            : QString(text.KeyChars[k]);
        run.Keystrokes.push_back({time, key, completes ? C : A});
        if (completes && ++displayPos == text.LineDisplayLength[line]) {
            records::LineBlock block;
            block.LineEndStrokes = static_cast<int>(run.Keystrokes.size()) - 1;
            run.Lines.push_back(block);
            lineEndTimes.push_back(time);
            ++line;
            displayPos = 0;
        }
    }
    run.StrokeCount = static_cast<int>(run.Keystrokes.size()) - 1;
    run.Header.RunSeconds = static_cast<float>((time - start) / 1000.0);
    run.Header.Rank = 1;
    run.Header.TopSpeed = 512.3f;
    run.Header.WorstSpeed = 321.7f;
    if (section == corpus::kWholeChapter) {
        for (int k = 0; k < corpus::SectionCount(chapter); ++k) {
            std::vector<int> lines{k};
            if (mode == corpus::InputMode::English)
                lines = corpus::EnglishLinesOfSection(chapter, k);
            const int from = lines.front() == 0 ? start : lineEndTimes[lines.front() - 1];
            run.Lines[k].Lap = {static_cast<float>((lineEndTimes[lines.back()] - from) / 1000.0), 3,
                                0};
        }
    }
    return run;
}

}  // namespace detail_runs
