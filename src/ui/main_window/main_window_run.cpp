// frmMain during a run: key events and timer ticks to the run controller, the rendering of its
// display and status models, and the window's part of run completion.
#include <QApplication>
#include <QFrame>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "coach/run_logging.h"
#include "platform/clock.h"
#include "platform/font_names.h"
#include "platform/gui/key_codes.h"
#include "platform/gui/miss_sound.h"
#include "records/best_run_pace.h"
#include "settings/run_setup.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/miss_limit_warning.h"
#include "views/rank_in/rank_in_dialog.h"
#include "views/record_detail/record_detail.h"
#include "widgets/accessibility.h"
#include "widgets/cell_grid.h"
#include "widgets/colours.h"
#include "widgets/live_number.h"
#include "widgets/modal.h"
#include "widgets/scheme_colours.h"
#include "widgets/twips.h"

namespace ui {

using widgets::Announce;
using widgets::RefreshFigureName;
using widgets::ToColor;

using widgets::CellGrid;
using widgets::ExecModal;
using widgets::Px;

namespace KeyCodes = platform::KeyCodes;

namespace {

// Maps an engine cell colour to the scheme; Normal, and any value the switch does not list, falls
// through to the scheme's text colour.
QColor CellColour(engine::CellColour colour, const settings::ColourScheme& scheme) {
    switch (colour) {
        case engine::CellColour::Typed:
            return widgets::ToColor(scheme.Typed);
        case engine::CellColour::Miss:
            return widgets::ToColor(scheme.Miss);
        case engine::CellColour::Normal:
            break;
    }
    return ToColor(scheme.Text);
}

// A null character stands for an empty cell and yields an empty string, not a one-character string
// holding U+0000.
QString CellText(QChar c) { return c.isNull() ? QString() : QString(c); }

// Text is written before colour; both go to cell `i` of the grid.
void SetCell(CellGrid* grid, int i, const engine::DisplayCell& cell,
             const settings::ColourScheme& scheme) {
    grid->SetText(i, CellText(cell.Text));
    grid->SetColour(i, CellColour(cell.Colour, scheme));
}

// Leaves the label alone when its text is unchanged, so RefreshFigureName runs only on a real
// change; Render calls this on every redraw.
void SetText(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    RefreshFigureName(label);
}

}  // namespace

// ---- Starting a run -------------------------------------------------------------------------

void MainWindow::StartRunFromWindow() {
    // Starts only from the Ready phase with READY enabled, so a second press during a run or while
    // the button is disabled does nothing.
    if (controller_.Phase() != engine::RunPhase::Ready || !c_.Start->isEnabled()) return;
    // Reads the first row of the current rank table, so that table must not be empty here.
    engine::RunSetup setup =
        settings::RunSetupFor(settings_, Range(), tables_.CurrentRankTable[0].Seconds, goal_);
    // Racing is chosen per input mode, indexed by the mode's enum value; without it the setup
    // keeps whatever ghost RunSetupFor gave it.
    if (race_.RaceOwnBest[static_cast<size_t>(Mode())]) {
        setup.Ghost = records::LoadBestRunPace(ProgramFolder(), setup.Range);
    }
    // If the controller refuses the setup, the list, READY button, goal labels and menus stay as
    // they were.
    if (!controller_.StartRun(setup, Now())) return;
    raceMarker_->Hide();

    c_.List1->hide();
    c_.Start->setEnabled(false);
    HideGoalLabels();
    EnableRunMenus(false);
    // With focus on the central widget, HandleKeyPress no longer sees READY or the list as the
    // watched object, so their own keys stop applying.
    c_.central->setFocus();
    Render();
}

// ---- Keys -----------------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Key presses are consumed or passed on as HandleKeyPress decides; input-method text is
    // consumed only while Running, otherwise the base filter gets it.
    switch (event->type()) {
        case QEvent::KeyPress:
            return HandleKeyPress(watched, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod: {
            if (controller_.Phase() != engine::RunPhase::Running) break;
            HandleCommitString(static_cast<QInputMethodEvent*>(event)->commitString());
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::HandleKeyPress(QObject* watched, QKeyEvent* event) {
    const KeyCodes::KeyDown down = KeyCodes::FromEvent(*event);
    // Kept because OnKeyDown and MatchChar can change the phase; the checks below compare the
    // phase before the key with the one after.
    const engine::RunPhase before = controller_.Phase();
    const bool onControl = watched == c_.Start || watched == c_.List1;

    // The READY button's and the section list's own keys.
    if (before == engine::RunPhase::Ready && onControl) {
        if (down.Code == KeyCodes::kF11) {
            ShowElapsedMenuAtLabel();
            return true;
        }
        if ((down.Code == KeyCodes::kSpace || down.Code == KeyCodes::kEnter) &&
            c_.Start->isEnabled()) {
            StartRunFromWindow();
            return true;
        }
    }

    // With key preview off, the controller sees no key and nothing is rendered; only the consume
    // rule below applies.
    if (keyPreview_) {
        // The time the key was pressed, on the run clock.
        const std::int64_t at =
            context_.KeyEventTimes ? keyTimes_.Map(event->timestamp(), Now()) : Now();
        controller_.OnKeyDown(down.Code, down.Mask, at);
        // Characters: the romaji and English matchers (an Alt combination types nothing).
        if (before == engine::RunPhase::Running && Mode() != corpus::InputMode::Kana &&
            (down.Mask & KeyCodes::kAltMask) == 0) {
            for (QChar ch : event->text()) {
                // Stops at the first character after which the run is no longer Running, so the
                // rest of the key's text is dropped.
                if (controller_.Phase() != engine::RunPhase::Running) break;
                controller_.MatchChar(ch, at);
            }
        }
        Render();
    }
    // During a run no control of the window reacts to keys.
    if (before != engine::RunPhase::Ready || controller_.Phase() != engine::RunPhase::Ready) {
        return true;
    }
    return down.Code == KeyCodes::kEscape;
}

void MainWindow::HandleCommitString(const QString& text) {
    // Text an input method commits while a run goes on is typed, not dropped. It carries no
    // time of its own.
    const std::int64_t at = context_.KeyEventTimes ? keyTimes_.Map(0, Now()) : Now();
    for (QChar ch : text) {
        if (controller_.Phase() != engine::RunPhase::Running) break;
        // In kana mode each committed character becomes the logged key code of its kana key, split
        // into key code and modifier mask, and is matched as a key press.
        if (Mode() == corpus::InputMode::Kana) {
            const int logged = corpus::KanaKeyCodeOf(ch);
            controller_.MatchKanaKey(KeyCodes::CodeOfLoggedKey(logged),
                                     KeyCodes::MaskOfLoggedKey(logged), at);
        } else {
            controller_.MatchChar(ch, at);
        }
    }
    Render();
}

// ---- Timers ---------------------------------------------------------------------------------

void MainWindow::TimerTick(engine::RunTimer timer) {
    // Timer1 drives the run clock, Timer2 the countdown and Timer3 the goal; every tick ends in
    // Render, which returns early when nothing shown changed.
    switch (timer) {
        case engine::RunTimer::Timer1:
            controller_.ClockTick(Now());
            break;
        case engine::RunTimer::Timer2: {
            const std::int64_t now = Now();
            controller_.CountdownTick(now);
            keyTimes_.SetFloor(now);  // no key of the run before "GO!"
            break;
        }
        case engine::RunTimer::Timer3:
            controller_.GoalTick();
            break;
    }
    Render();
}

// Timer3, and any value the switch does not list, maps to Timer3.
QTimer* MainWindow::TimerOf(engine::RunTimer timer) const {
    switch (timer) {
        case engine::RunTimer::Timer1:
            return c_.Timer1;
        case engine::RunTimer::Timer2:
            return c_.Timer2;
        case engine::RunTimer::Timer3:
            break;
    }
    return c_.Timer3;
}

void MainWindow::StartTimer(engine::RunTimer timer) { TimerOf(timer)->start(); }

void MainWindow::StopTimer(engine::RunTimer timer) { TimerOf(timer)->stop(); }

// ---- RunHost --------------------------------------------------------------------------------

void MainWindow::SetKeyPreview(bool on) { keyPreview_ = on; }

void MainWindow::SwitchInputMethodOff() {
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        // A half-composed text is committed now (and typed, see HandleCommitString).
        QGuiApplication::inputMethod()->commit();
        // The attribute is cleared only after the commit, and update(Qt::ImEnabled) then tells the
        // input method that the state changed.
        focus->setAttribute(Qt::WA_InputMethodEnabled, false);
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    // Focus ends on the central widget in every case, also when no widget had focus.
    if (focus != c_.central) c_.central->setFocus();
}

void MainWindow::Beep() { sound_->Play(); }

void MainWindow::PhaseChanged(engine::RunPhase phase) {
    // Only the move to Running acts; the ready panel and every Label1 label go under the practice
    // area, and no phase here raises them again.
    if (phase == engine::RunPhase::Running) {
        // "GO!": the ready panel goes behind the practice area.
        c_.Label19->stackUnder(c_.practiceArea);
        for (QLabel* l : c_.Label1) l->stackUnder(c_.practiceArea);
    }
}

void MainWindow::RunFinished(const engine::FinishedRun& run) {
    // The final display is drawn before the race result and the completion steps.
    Render();
    // A race result is shown only when a ghost was loaded for this run; the marker gets the
    // seconds behind the best and whether that figure is positive.
    if (const engine::GhostPace& best = controller_.Setup().Ghost; !best.Empty()) {
        const double behind = records::SecondsBehindBest(best, run.RunSeconds);
        raceMarker_->ShowResult(records::RaceResultText(behind), behind > 0);
        keepRaceResult_ = true;
    }
    // One day number serves both the records and the practice log.
    const std::int32_t today = records::DayNumber(Clock().Today());
    const records::CompletionResult result =
        records::CompleteRun(run, tables_, ProgramFolder(), today, *this, platform::DiskFiles());
    // Logged as a completed run (true) with the finished run's keystroke log, before any write
    // failures of the records are shown.
    coach::LogRun(practiceLog_.get(), run.Range, controller_.Setup().Spelling, today, true,
                  run.KeystrokeLog);
    ShowWriteFailures(result.WriteErrors);
}

void MainWindow::RunInterrupted(float interruptSeconds) {
    const std::int32_t today = records::DayNumber(Clock().Today());
    const engine::RunRange range = controller_.Setup().Range;
    // Records the interruption for the window's current range and shows any write failures; the
    // log entry then takes the range from the run's setup, is marked not completed (false) and
    // carries the controller's keystroke log so far.
    ShowWriteFailures(records::RecordInterruption(ProgramFolder(), Range(), interruptSeconds, today,
                                                  platform::DiskFiles()));
    coach::LogRun(practiceLog_.get(), range, controller_.Setup().Spelling, today, false,
                  controller_.KeystrokeLog());
}

void MainWindow::ShowMissLimitWarning(const engine::MissLimitWarning& warning) {
    // The message is announced before the modal dialog opens, and ExecModal blocks until it
    // closes.
    Announce(this, warning.Message);
    MissLimitWarning dialog(warning.Message, warning.TopOffsetTwips, this, *scheme_);
    ExecModal(dialog);
}

// ---- CompletionUi ---------------------------------------------------------------------------

void MainWindow::ShowGoalLamp(bool goalMissed) {
    // Lamp 0 is yellow when the goal was missed, blue otherwise.
    c_.Indicator->SetFill(0, goalMissed ? kLampYellow : widgets::kBlue);
}

void MainWindow::MarkBestTimeRow(int row) {
    // Negative rows and rows past the best-time table are ignored.
    if (row < 0 || row >= MainWindowControls::kBestRows) return;
    widgets::SetTextColour(c_.Label14[row], widgets::ToColor(scheme_->Miss));
    widgets::SetTextColour(c_.Label16[row], widgets::ToColor(scheme_->Miss));
}

void MainWindow::ShowRunResult(const scoring::Grade& grade, const QString& speedText) {
    // The grade code and its font family go to Label10, the speed text to KeikaTime; the window is
    // regrown before the result is announced.
    SetText(c_.Label10, grade.Code);
    QFont f = c_.Label10->font();
    f.setFamily(grade.Font);
    c_.Label10->setFont(f);
    c_.KeikaTime->SetText(speedText);
    Regrow();
    AnnounceResult();
}

void MainWindow::ShowBestTimes(const records::BestTimeRows& rows) {
    for (int i = 0; i < MainWindowControls::kBestRows; ++i) {
        const records::BestTimeRow& row = rows[static_cast<size_t>(i)];
        SetText(c_.Label14[i], row.SpeedText);
        SetText(c_.Label16[i], row.GradeCode);
        // An empty grade font keeps the label's current family.
        if (!row.GradeFont.isEmpty()) {
            QFont f = c_.Label16[i]->font();
            f.setFamily(row.GradeFont);
            c_.Label16[i]->setFont(f);
        }
    }
    Regrow();
}

void MainWindow::RestoreStatusArea() {
    // The lower line keeps its visibility and goes back to its place of lower-display mode 0.
    const engine::LowerArrangement home;
    // Shape4 is hidden and the status labels shown.
    ArrangeLowerSection(c_, c_.Picture1->isVisible(), home.LowerLineLeft, home.LowerLineTop, false,
                        true);
    Regrow();
}

void MainWindow::ShowRankIn(int finishRank) {
    // The announcement is made only for a rank inside the table and counts from 1, so finishRank 0
    // reads "1 位"; the rank-in dialog is shown for any rank.
    if (finishRank >= 0 && finishRank < MainWindowControls::kBestRows)
        Announce(this, QStringLiteral("自己ベスト %1 位に入りました").arg(finishRank + 1));
    views::ShowRankIn(finishRank, this, *scheme_);
}

void OpenRecordDetail(MainWindow& window, records::DetailSource source) {
    views::ShowRecordDetail(&window, window.Range(), source, window.ProgramFolder(),
                            &window.Clock(), window.Display());
}

void MainWindow::ShowRunDetail(records::DetailSource source) {
    // Does nothing when no detail hook is set.
    if (hooks_.ShowRecordDetail) hooks_.ShowRecordDetail(*this, source);
}

// ---- Racing the best run ---------------------------------------------------------------------

void MainWindow::SetUpRace() {
    // Appends a separator and a checkable race action to the option menu and creates the race
    // marker; StartRunFromWindow and Render use raceMarker_, so this must run before either.
    m_.mnuOption->addSeparator();
    mnuRace_ = m_.mnuOption->addAction(QStringLiteral("自己ベストと競争(&G)"));
    mnuRace_->setObjectName(QStringLiteral("mnuRace"));
    mnuRace_->setCheckable(true);
    connect(mnuRace_, &QAction::triggered, this, &MainWindow::ChooseRace);
    raceMarker_ = std::make_unique<RaceMarker>(c_.central);
}

void MainWindow::ChooseRace(bool on) {
    // Only the current mode's choice changes, but the whole race settings file is rewritten; on a
    // failed write the choice stays in memory and a message names the file and the error.
    race_.RaceOwnBest[static_cast<size_t>(Mode())] = on;
    const platform::WriteResult r = settings::WriteRaceSettings(
        ProgramFolder() + u'/' + settings::kRaceSettingsFileName, race_);
    if (!r.ok)
        ShowMessage(settings::kRaceSettingsFileName + QStringLiteral("を保存できませんでした。\n") +
                    r.error);
}

// ---- Rendering ------------------------------------------------------------------------------

void MainWindow::Render() {
    engine::PracticeDisplay& d = controller_.Display();
    engine::LiveStatus& s = controller_.Status();
    // Runs on every call, also when the early return below is taken.
    FollowCaret();
    // Most clock ticks change nothing the window shows.
    if (s.Changes() == 0 && d.DirtyUpper().empty() && !d.PreviewDirty() &&
        d.DirtyLowerMask() == 0 && !d.ArrangementDirty() && !d.GhostDirty()) {
        return;
    }
    // Only dirty upper cells are redrawn, while a dirty preview is redrawn whole.
    for (int i : d.DirtyUpper()) SetCell(c_.lblKana, i, d.lblKana(i), *scheme_);
    if (d.PreviewDirty()) {
        for (int i = 0; i < engine::PracticeDisplay::kPreviewCells; ++i) {
            c_.lblNext->SetText(i, CellText(d.lblNext(i)));
        }
    }
    const std::uint16_t lower = d.DirtyLowerMask();
    for (int j = 0; j < engine::PracticeDisplay::kLowerCells; ++j) {
        // Bit j of the mask stands for lower cell j; for example mask 0b101 redraws cells 0 and 2.
        if (lower & (1u << j)) SetCell(c_.Picture1, j, d.lblBig(j), *scheme_);
    }
    if (d.ArrangementDirty()) RenderArrangement();
    if (d.GhostDirty()) raceMarker_->Show(d.Ghost(), c_);
    // Dirty flags are cleared only after drawing, and the status change bits are read before
    // ClearChanges resets them.
    d.ClearDirty();
    RenderStatus(s.Changes());
    s.ClearChanges();
    Regrow();
}

void MainWindow::RenderAll() {
    const engine::PracticeDisplay& d = controller_.Display();
    // Draws every cell and the arrangement whatever the dirty flags say; the race marker is not
    // redrawn here.
    for (int i = 0; i < engine::PracticeDisplay::kUpperCells; ++i)
        SetCell(c_.lblKana, i, d.lblKana(i), *scheme_);
    for (int i = 0; i < engine::PracticeDisplay::kPreviewCells; ++i) {
        c_.lblNext->SetText(i, CellText(d.lblNext(i)));
    }
    for (int j = 0; j < engine::PracticeDisplay::kLowerCells; ++j)
        SetCell(c_.Picture1, j, d.lblBig(j), *scheme_);
    RenderArrangement();
    controller_.Display().ClearDirty();
    // All bits set, so every status field is written.
    RenderStatus(~0u);
    controller_.Status().ClearChanges();
    Regrow();
    // Here the caret is followed after drawing, whereas Render follows it first.
    FollowCaret();
}

void MainWindow::RenderArrangement() {
    const engine::LowerArrangement& a = controller_.Display().Arrangement();
    ArrangeLowerSection(c_, a.LowerLineVisible, a.LowerLineLeft, a.LowerLineTop, a.Shape4Visible,
                        a.StatusVisible);
}

void MainWindow::RenderStatus(std::uint32_t changes) {
    const engine::LiveStatus& s = controller_.Status();
    // Each status field is written only when its change bit is set.
    if (changes & engine::kKeikaTimeChanged) c_.KeikaTime->SetText(s.KeikaTimeChars());
    if (changes & engine::kKeysLabelChanged) c_.Label21_0->SetText(s.Label21(0));
    if (changes & engine::kSecondsLabelChanged) c_.Label21_2->SetText(s.SecondsChars());
    if (changes & engine::kSpeedLabelsChanged) {
        for (int i = 0; i < 3; ++i) c_.lblSpeed[i]->SetText(s.lblSpeed(i));
    }
    if (changes & engine::kMissLabelChanged) c_.lblMissNo->SetText(s.lblMissNo());
    if (changes & engine::kProgressChanged) {
        // The progress bar's width is converted from twips to pixels, and its height is kept.
        c_.Label17->resize(Px(s.ProgressTwips()), c_.Label17->height());
    }
    if (changes & engine::kGradeChanged) {
        SetText(c_.Label10, s.Label10());
        QFont f = c_.Label10->font();
        // An empty grade font falls back to the proportional Japanese font.
        f.setFamily(s.Label10Font().isEmpty() ? platform::kPGothicFont : s.Label10Font());
        c_.Label10->setFont(f);
    }
    if (changes & engine::kCountdownChanged) {
        SetText(c_.Label3, s.Label3());
        // The countdown is drawn in the scheme's miss colour when it is flagged red, otherwise in
        // the text colour.
        widgets::SetTextColour(c_.Label3,
                               widgets::ToColor(s.Label3Red() ? scheme_->Miss : scheme_->Text));
    }
    if (changes & engine::kLampsChanged) {
        // Off lamps, and any lamp colour the switch does not list, take the window's button
        // colour.
        const QColor off = c_.central->palette().color(QPalette::Button);
        for (int i = 0; i < engine::LiveStatus::kLamps; ++i) {
            QColor colour = off;
            switch (s.Indicator(i)) {
                case engine::LampColour::Blue:
                    colour = widgets::kBlue;
                    break;
                case engine::LampColour::Yellow:
                    colour = kLampYellow;
                    break;
                case engine::LampColour::Red:
                    colour = widgets::kRed;
                    break;
                case engine::LampColour::Off:
                    break;
            }
            c_.Indicator->SetFill(i, colour);
        }
    }
}

}  // namespace ui
