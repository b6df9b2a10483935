/*
 * Drives the real run controller from script lines on a virtual tick clock. Each line loses its
 * comment and is split on whitespace. The first five commands only change the pending setup_; the
 * others carry a tick. For those, AdvanceTo first fires, in time order, the three timers the
 * controller has started, and then the start, character, key, escape or end is handed to the
 * controller. The controller calls back through RunHost: StartTimer and StopTimer set or clear
 * nextDue_, phase changes and miss-limit warnings print at once, and finished or interrupted runs
 * reach the overridable hooks. Ticks may not go backwards, and after end every non-blank line
 * fails.
 */
#include "script_player.h"

#include <QRegularExpression>

#include "platform/key_codes.h"
#include "platform/number_format.h"

namespace sim {

namespace {

// Timer periods in ticks, indexed by TimerSlot: the first timer fires every 20 ticks, the other
// two every 50.
constexpr std::array<int, 3> kIntervals = {20, 50, 50};

// Subtracts one from the enum value. A value outside 1..3 would index outside kIntervals and
// nextDue_.
int TimerSlot(engine::RunTimer timer) { return static_cast<int>(timer) - 1; }

QString PhaseName(engine::RunPhase phase) {
    switch (phase) {
        case engine::RunPhase::Ready:
            return QStringLiteral("Ready");
        case engine::RunPhase::Countdown:
            return QStringLiteral("Countdown");
        case engine::RunPhase::Running:
            return QStringLiteral("Running");
    }
    // A phase value outside the three cases prints an empty name.
    return QString();
}

QString Seconds3(float seconds) { return platform::FormatFixed(seconds, 3); }

// A space key is printed as the word "space", so the field stays visible in the
// whitespace-separated output.
QString KeyField(const QString& key) {
    return key == QStringLiteral(" ") ? QStringLiteral("space") : key;
}

// Up to seven significant digits with no trailing zeros, so 2.5 prints as "2.5".
QString PlainDecimal(float value) { return QString::number(static_cast<double>(value), 'g', 7); }

// Both bounds are inclusive, and *out is left unchanged on failure.
bool ToInt(const QString& text, int lo, int hi, int* out) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Zero is a valid tick; negative or unparsable text is rejected.
bool ToTick(const QString& text, std::int64_t* out) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < 0) return false;
    *out = v;
    return true;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Writer writer) : writer_(std::move(writer)), controller_(*this) {}

// One output line per call, with the fields joined by tabs.
void ScriptPlayer::Print(const QStringList& fields) const { writer_(fields.join(u'\t')); }

void ScriptPlayer::PrintLog(const std::vector<engine::KeystrokeRecord>& log, int lastRecord) const {
    // lastRecord is inclusive and is clipped to the log's size. Passing a stroke count of 3 with a
    // ten-record log prints records 0 to 3.
    for (int i = 0; i <= lastRecord && i < static_cast<int>(log.size()); ++i) {
        const engine::KeystrokeRecord& r = log[i];
        Print({QStringLiteral("log"), QString::number(i), QString::number(r.Time), KeyField(r.Key),
               QString::number(static_cast<int>(r.Kind))});
    }
}

void ScriptPlayer::PrintFinished(const engine::FinishedRun& run) const {
    PrintLog(run.KeystrokeLog, run.StrokeCount);
    // LastLineIndex is inclusive, so -1 prints no lineend lines. The three LineEnd arrays must
    // hold at least LastLineIndex + 1 entries.
    for (int j = 0; j <= run.LastLineIndex; ++j) {
        Print({QStringLiteral("lineend"), QString::number(j), QString::number(run.LineEndTimes[j]),
               QString::number(run.LineEndMisses[j]), QString::number(run.LineEndStrokes[j])});
    }
    Print({QStringLiteral("run"), Seconds3(run.RunSeconds), QString::number(run.MissCount),
           QString::number(run.StrokeCount), QString::number(run.KeyPos), run.TopSpeedText,
           run.WorstSpeedText});
}

void ScriptPlayer::OnRunFinished(const engine::FinishedRun& run) { PrintFinished(run); }

void ScriptPlayer::OnRunInterrupted(float interruptSeconds) {
    // The interruption callback carries only seconds, so the keystroke log comes from the
    // controller.
    PrintLog(controller_.KeystrokeLog(), controller_.StrokeCount());
    Print({QStringLiteral("interrupted"), Seconds3(interruptSeconds)});
}

void ScriptPlayer::ShowMissLimitWarning(const engine::MissLimitWarning& warning) {
    Print({QStringLiteral("misslimit"), PlainDecimal(warning.MissRateLimit),
           QString::number(warning.Allowed)});
}

void ScriptPlayer::PhaseChanged(engine::RunPhase phase) {
    Print({QStringLiteral("phase"), PhaseName(phase)});
}

void ScriptPlayer::StartTimer(engine::RunTimer timer) {
    const int slot = TimerSlot(timer);
    // The first firing is one period after the current clock, so Timer2 started at tick 100 is due
    // at 150. Starting a timer again replaces its pending due time.
    nextDue_[slot] = now_ + kIntervals[slot];
}

// A cleared slot is skipped by AdvanceTo until the timer is started again.
void ScriptPlayer::StopTimer(engine::RunTimer timer) { nextDue_[TimerSlot(timer)].reset(); }

void ScriptPlayer::AdvanceTo(std::int64_t t) {
    for (;;) {
        int slot = -1;
        for (int i = 0; i < 3; ++i) {
            // Picks the earliest due time at or before t. Because the comparison is strict, a tie
            // goes to the lowest slot.
            if (nextDue_[i] && *nextDue_[i] <= t && (slot < 0 || *nextDue_[i] < *nextDue_[slot])) {
                slot = i;
            }
        }
        if (slot < 0) break;
        // The clock is set to the firing tick, so the controller sees the due time, not t. The due
        // time moves on before the call, so a stop or restart inside the callback wins. Example:
        // Timer1 started at 0 and AdvanceTo(45) fire at 20 and 40, the clock ends at 45 and the
        // next due time is 60.
        now_ = *nextDue_[slot];
        *nextDue_[slot] += kIntervals[slot];
        switch (slot) {
            case 0:
                controller_.ClockTick(now_);
                break;
            case 1:
                controller_.CountdownTick(now_);
                break;
            default:
                controller_.GoalTick();
                break;
        }
    }
    now_ = t;
}

bool ScriptPlayer::Execute(const QString& rawLine, QString* error) {
    QString line = rawLine;
    const int hash = line.indexOf(u'#');
    // The comment is cut before splitting, so '#' can never reach "char" literally; the word
    // "hash" stands in for it.
    if (hash >= 0) line.truncate(hash);
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    const QStringList f = line.split(kBlanks, Qt::SkipEmptyParts);
    if (f.isEmpty()) return true;
    const QString& cmd = f[0];
    auto fail = [&](const QString& message) {
        if (error) *error = message;
        return false;
    };
    // The count includes the command word itself.
    auto expect = [&](int count) { return f.size() == count; };

    // This is checked after the blank-line test, so comments and blank lines still succeed after
    // end.
    if (ended_) return fail(QStringLiteral("script already ended"));

    if (cmd == u"mode") {
        int m = 0;
        if (!expect(2) || !ToInt(f[1], 0, 2, &m)) return fail(QStringLiteral("mode M (0..2)"));
        setup_.Range.Mode = static_cast<corpus::InputMode>(m);
        return true;
    }
    if (cmd == u"range") {
        int chapter = 0;
        int section = 0;
        // corpus::kWholeChapter (the "99" of the message) selects the whole chapter and clears
        // SectionMode. Any other section must lie below SectionCount(chapter). SectionIndex stores
        // the value either way.
        if (!expect(3) || !ToInt(f[1], 0, corpus::kChapterCount - 1, &chapter) ||
            !ToInt(f[2], 0, corpus::kWholeChapter, &section) ||
            (section != corpus::kWholeChapter && section >= corpus::SectionCount(chapter))) {
            return fail(QStringLiteral("range CHAPTER SECTION (a section of the chapter or 99)"));
        }
        setup_.Range.ChapterIndex = chapter;
        setup_.Range.SectionMode = section != corpus::kWholeChapter;
        setup_.Range.SectionIndex = section;
        return true;
    }
    if (cmd == u"spelling") {
        std::array<int, 6> v{};
        // Upper bounds for each field in order. Only the fourth field, CHA, allows 2.
        const std::array<int, 6> hi = {1, 1, 1, 2, 1, 1};
        bool ok = expect(7);
        for (int i = 0; ok && i < 6; ++i) ok = ToInt(f[i + 1], 0, hi[i], &v[i]);
        if (!ok) return fail(QStringLiteral("spelling JI FU SHA CHA N KA (0/1, CHA 0..2)"));
        setup_.Spelling = corpus::RomajiSpelling{v[0], v[1], v[2], v[3], v[4], v[5]};
        return true;
    }
    if (cmd == u"countdown") {
        int s = 0;
        if (!expect(2) || !ToInt(f[1], 0, 3, &s)) return fail(QStringLiteral("countdown S (0..3)"));
        setup_.CountdownSetting = s;
        return true;
    }
    if (cmd == u"misslimit") {
        bool ok = false;
        const float p = expect(2) ? f[1].toFloat(&ok) : 0;
        // The negated range test also rejects NaN, which fails both comparisons.
        if (!ok || !(p >= 0 && p <= 100)) return fail(QStringLiteral("misslimit P (0..100)"));
        setup_.MissRateLimit = p;
        return true;
    }

    std::int64_t t = 0;
    // Every remaining command needs a tick as its second field. So an unknown word without one
    // fails here as "X T: a tick", not as an unknown command.
    if (f.size() < 2 || !ToTick(f[1], &t)) return fail(QStringLiteral("%1 T: a tick").arg(cmd));
    // An equal tick is allowed, so several inputs can share one tick.
    if (t < now_) return fail(QStringLiteral("tick %1 is before the clock (%2)").arg(t).arg(now_));

    if (cmd == u"start") {
        if (!expect(2)) return fail(QStringLiteral("start T"));
        // Timers due up to and including t fire before the input is delivered.
        AdvanceTo(t);
        controller_.StartRun(setup_, t);
        return true;
    }
    if (cmd == u"char") {
        if (!expect(3)) return fail(QStringLiteral("char T C"));
        QChar c;
        if (f[2] == u"space") {
            c = u' ';
        } else if (f[2] == u"hash") {
            c = u'#';
        } else if (f[2].size() == 1) {
            c = f[2][0];
        } else {
            return fail(QStringLiteral("char T C: one character, space or hash"));
        }
        AdvanceTo(t);
        controller_.MatchChar(c, t);
        return true;
    }
    if (cmd == u"key") {
        int vk = 0;
        int mask = 0;
        if (!expect(4) || !ToInt(f[2], 0, 255, &vk) || !ToInt(f[3], 0, 7, &mask)) {
            return fail(QStringLiteral("key T VK MASK (VK 0..255, MASK 0..7)"));
        }
        AdvanceTo(t);
        controller_.OnKeyDown(vk, mask, t);
        return true;
    }
    if (cmd == u"esc") {
        if (!expect(2)) return fail(QStringLiteral("esc T"));
        AdvanceTo(t);
        // esc is a key press with the escape code and an empty mask.
        controller_.OnKeyDown(platform::KeyCodes::kEscape, 0, t);
        return true;
    }
    if (cmd == u"end") {
        if (!expect(2)) return fail(QStringLiteral("end T"));
        AdvanceTo(t);
        // Setting ended_ stops Play's loop and makes later Execute calls fail.
        ended_ = true;
        // A running run prints its log so far. Any phase other than Ready also prints key
        // position, misses and strokes.
        if (controller_.Phase() == engine::RunPhase::Running) {
            PrintLog(controller_.KeystrokeLog(), controller_.StrokeCount());
        }
        if (controller_.Phase() != engine::RunPhase::Ready) {
            Print({QStringLiteral("state"), QString::number(controller_.KeyPos()),
                   QString::number(controller_.MissCount()),
                   QString::number(controller_.StrokeCount())});
        }
        return true;
    }
    return fail(QStringLiteral("unknown command %1").arg(cmd));
}

bool ScriptPlayer::Play(const QString& script, QString* error) {
    // Split on '\n' only. A trailing '\r' is whitespace and disappears in Execute's split.
    const QStringList lines = script.split(u'\n');
    for (int i = 0; i < lines.size() && !ended_; ++i) {
        QString message;
        if (!Execute(lines[i], &message)) {
            // Line numbers in the message start at 1.
            if (error) *error = QStringLiteral("line %1: %2").arg(i + 1).arg(message);
            return false;
        }
    }
    return true;
}

}  // namespace sim
