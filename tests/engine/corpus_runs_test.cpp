// Whole runs over the real corpus: every chapter and section in every mode, typed without a
// miss, and whole romaji chapters typed in the alternative spellings.

#include <QtTest>

#include "harness.h"

using corpus::InputMode;
using engine::StrokeKind;
using namespace engine_test;

namespace {

// Builds every combination of the six spelling choices: 2 × 2 × 2 × 3 × 2 × 2 = 96 spellings, with
// the last field varying fastest. Each brace list fills the struct fields in declaration order.
std::vector<corpus::RomajiSpelling> AllSpellings() {
    std::vector<corpus::RomajiSpelling> all;
    for (int ji = 0; ji < 2; ++ji)
        for (int fu = 0; fu < 2; ++fu)
            for (int sha = 0; sha < 2; ++sha)
                for (int cha = 0; cha < 3; ++cha)
                    for (int n = 0; n < 2; ++n)
                        for (int ka = 0; ka < 2; ++ka) all.push_back({ji, fu, sha, cha, n, ka});
    return all;
}

// The six spelling digits run together with no separator. For example, spelling {1,0,0,2,1,0}
// prints as "spelling 100210", so a failing run can be found again in the AllSpellings order.
QString Describe(InputMode mode, int chapter, int section, const corpus::RomajiSpelling& s) {
    return QStringLiteral("mode %1 chapter %2 section %3 spelling %4%5%6%7%8%9")
        .arg(static_cast<int>(mode))
        .arg(chapter)
        .arg(section)
        .arg(s.JiSpelling)
        .arg(s.FuSpelling)
        .arg(s.ShaSpelling)
        .arg(s.ChaSpelling)
        .arg(s.NSpelling)
        .arg(s.KaSpelling);
}

}  // namespace

class CorpusRunsTest : public QObject {
    Q_OBJECT

 private slots:
    void everyRangeTypedWithoutMiss_data();
    void everyRangeTypedWithoutMiss();
    void romajiChaptersInAlternativeSpellings();
};

void CorpusRunsTest::everyRangeTypedWithoutMiss_data() {
    QTest::addColumn<int>("mode");
    // The row's int is cast to InputMode in the test, and only the mode that compares equal to
    // Romaji gets the 96 spellings.
    QTest::newRow("romaji") << 0;
    QTest::newRow("kana") << 1;
    QTest::newRow("english") << 2;
}

// Typing the expected keys finishes every run with KeyPos = KeyCount, no miss, one Completed
// record per display character and nothing but Accepted and Completed records.
void CorpusRunsTest::everyRangeTypedWithoutMiss() {
    QFETCH(int, mode);
    const auto inputMode = static_cast<InputMode>(mode);
    // Every other mode runs once, with a value-initialised spelling.
    const std::vector<corpus::RomajiSpelling> spellings =
        inputMode == InputMode::Romaji ? AllSpellings() : std::vector<corpus::RomajiSpelling>{{}};
    int runs = 0;
    for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
        // The whole chapter comes first, then each section index from 0 to SectionCount(chapter) −
        // 1.
        std::vector<int> sections{corpus::kWholeChapter};
        for (int s = 0; s < corpus::SectionCount(chapter); ++s) sections.push_back(s);
        for (int section : sections) {
            for (const corpus::RomajiSpelling& spelling : spellings) {
                // A fresh Harness for every run, so the host's finished record and call log never
                // carry over from the previous range.
                Harness h;
                const std::int64_t go = h.Go(MakeSetup(inputMode, chapter, section, spelling));
                // The display character count is taken before typing, to compare later with the
                // number of Completed records.
                const auto displayCount = h.ctl.Text().DisplayChars.size();
                Typist typist(h.ctl, go, 1);
                typist.ExpectedToEnd();
                const QString what = Describe(inputMode, chapter, section, spelling);
                QVERIFY2(h.host.finished.has_value(), qPrintable(what));
                const engine::FinishedRun& run = *h.host.finished;
                QVERIFY2(run.KeyPos == run.Section.KeyCount, qPrintable(what));
                QVERIFY2(run.MissCount == 0 && run.StrokeCount == run.KeyPos, qPrintable(what));
                QVERIFY2(run.LineEndStrokes.back() == run.StrokeCount, qPrintable(what));
                int completed = 0;
                // The log is read from index 1 to StrokeCount, so entry 0 is not counted as a
                // stroke.
                for (int i = 1; i <= run.StrokeCount; ++i) {
                    const StrokeKind kind = run.KeystrokeLog[i].Kind;
                    QVERIFY2(kind == StrokeKind::Accepted || kind == StrokeKind::Completed,
                             qPrintable(what));
                    completed += kind == StrokeKind::Completed;
                }
                QVERIFY2(completed == displayCount, qPrintable(what));
                ++runs;
            }
        }
    }
    // The 194 ranges are all chapters plus all their sections. Romaji must therefore make 194 × 96
    // = 18624 runs, and the other modes 194 each.
    QCOMPARE(runs, 194 * static_cast<int>(spellings.size()));
}

// Whole romaji chapters typed with shi, tsu, chi, cchi, jyu / zyu, ca / ka, cca, fu, ji, sha,
// cho / tyo, xn and doubled single n: no miss, every key, and the extra and ignored keys logged.
void CorpusRunsTest::romajiChaptersInAlternativeSpellings() {
    for (int chapter = 0; chapter < corpus::kChapterCount; ++chapter) {
        // The variant flag switches which alternative keys MixedRomajiKeys picks for the same
        // position.
        for (bool variant : {false, true}) {
            for (const corpus::RomajiSpelling& spelling :
                 {corpus::RomajiSpelling{}, corpus::RomajiSpelling{1, 1, 1, 1, 1, 1},
                  corpus::RomajiSpelling{0, 0, 0, 2, 0, 0}}) {
                Harness h;
                const std::int64_t go =
                    h.Go(MakeSetup(InputMode::Romaji, chapter, corpus::kWholeChapter, spelling));
                Typist typist(h.ctl, go, 1);
                int extraExpected = 0;
                int ignoredExpected = 0;
                // Each pass types the keys chosen for the current expected key position, until the
                // run leaves Running.
                while (h.ctl.Phase() == engine::RunPhase::Running) {
                    const QChar code = h.ctl.Text().KeyCodes[h.ctl.KeyPos()];
                    const QString keys = MixedRomajiKeys(h.ctl, variant);
                    // Predicts from the expected code and the chosen keys whether the run must log
                    // an Extra stroke. For example, code 'c' typed as "ch" adds one.
                    if (code == u's' || code == u't' || (code == u'c' && keys == u"ch") ||
                        (code == u'b' && keys == u"jy") || (code == u'Z')) {
                        ++extraExpected;
                    }
                    // A doubled "nn" at code '1' must log one Ignored stroke.
                    if (code == u'1' && keys == u"nn") ++ignoredExpected;
                    typist.Chars(keys);
                }
                // The label reads section 99 for these whole-chapter runs.
                const QString what = Describe(InputMode::Romaji, chapter, 99, spelling) +
                                     (variant ? " variant" : "");
                QVERIFY2(h.host.finished.has_value(), qPrintable(what));
                const engine::FinishedRun& run = *h.host.finished;
                QVERIFY2(run.MissCount == 0, qPrintable(what));
                QVERIFY2(run.KeyPos == run.Section.KeyCount, qPrintable(what));
                int extra = 0;
                int ignored = 0;
                for (int i = 1; i <= run.StrokeCount; ++i) {
                    extra += run.KeystrokeLog[i].Kind == StrokeKind::Extra;
                    ignored += run.KeystrokeLog[i].Kind == StrokeKind::Ignored;
                }
                QVERIFY2(extra == extraExpected, qPrintable(what));
                QVERIFY2(ignored == ignoredExpected, qPrintable(what));
                // With no misses, each stroke is either one that advanced KeyPos, an Extra or an
                // Ignored; none may be uncounted.
                QVERIFY2(run.StrokeCount == run.KeyPos + extra + ignored, qPrintable(what));
            }
        }
    }
}

// Runs without a GUI application, since only the engine and the fake host are exercised.
QTEST_GUILESS_MAIN(CorpusRunsTest)
#include "corpus_runs_test.moc"
