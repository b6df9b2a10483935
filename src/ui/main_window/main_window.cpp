/*
 * Implements the practice main window. It builds the controls and menus and wires each menu item
 * either to its own handler or to an optional hook that opens another window. Its state lives in
 * settings_. Most handlers interrupt any run through the controller, change one field of
 * settings_, and then call ResetToReady, which rebuilds the visible READY state from settings_.
 * StartUp must follow construction: it loads the files, places and shows the window. ShutDown runs
 * once on close; it stops the timers and saves the position and settings.
 */
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "coach/run_logging.h"
#include "platform/clock.h"
#include "platform/gui/input_automation.h"
#include "platform/standard_error.h"
#include "records/record_folders.h"
#include "records/run_file.h"
#include "ui/main_window/chapter_labels.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/startup.h"
#include "widgets/colours.h"
#include "widgets/modal.h"
#include "widgets/scheme_colours.h"
#include "widgets/twips.h"

namespace ui {

using widgets::ToColor;

using widgets::Px;
using widgets::Twips;

// Controls and menus are built before anything is connected to them. The title shows Romaji only
// until StartUp loads the stored mode. The fixed size taken from sizeHint stops the user from
// resizing the window.
MainWindow::MainWindow(const MainWindowContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), controller_(*this) {
    setObjectName(QStringLiteral("frmMain"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    c_ = BuildControls(central);
    m_ = BuildMenus(this);

    // Clicks leave the keyboard with READY or the list; a run gives it to the window itself.
    central->setFocusPolicy(Qt::NoFocus);
    central->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Events of these three objects reach this window's eventFilter before the objects see them.
    for (QObject* o : {static_cast<QObject*>(central), static_cast<QObject*>(c_.Start),
                       static_cast<QObject*>(c_.List1)}) {
        o->installEventFilter(this);
    }
    connect(c_.Start, &QPushButton::clicked, this, &MainWindow::StartRunFromWindow);
    connect(c_.List1, &QListWidget::currentRowChanged, this, &MainWindow::SectionSelected);
    for (auto timer :
         {engine::RunTimer::Timer1, engine::RunTimer::Timer2, engine::RunTimer::Timer3}) {
        // The captured timer id lets one TimerTick serve all three timers.
        connect(TimerOf(timer), &QTimer::timeout, this, [this, timer] { TimerTick(timer); });
    }
    ConnectMenus();
    SetUpRace();
    SetUpDisplayOptions();
    NameControls();

    // HooksChanged must follow any change to hooks_, so that each menu item's enabled state
    // matches its hook.
    hooks_.ShowRecordDetail = &OpenRecordDetail;
    setWindowTitle(WindowCaption(corpus::InputMode::Romaji));
    adjustSize();
    setFixedSize(sizeHint());
    HooksChanged();
}

MainWindow::~MainWindow() = default;

corpus::InputMode MainWindow::Mode() const {
    return static_cast<corpus::InputMode>(settings_.LastInputMode);
}

engine::RunRange MainWindow::Range() const {
    engine::RunRange r;
    r.Mode = Mode();
    r.ChapterIndex = ChapterIndex();
    r.SectionMode = SectionMode();
    r.SectionIndex = SectionMode() ? SectionIndex() : corpus::kWholeChapter;
    return r;
}

std::int64_t MainWindow::Now() const { return Clock().NowMs(); }

// ---- Start-up and exit --------------------------------------------------------------------

void MainWindow::StartUp() {
    // Read first, so the elapsed-time menu counts from start-up.
    startSecondsSinceMidnight_ = Clock().SecondsSinceMidnight();
    controller_.SetSaveBlocked(platform::AutomationModuleLoaded());
    const auto report = [this](const QString& text) {
        platform::ReportToStandardError(text);
        ShowMessage(text);
    };
    QString folderProblem;
    QStringList recovery;
    // A failure to create the folders is reported but start-up goes on. Recovery notes are
    // reported either way.
    if (!records::CreateRecordFolders(ProgramFolder(), &folderProblem, &recovery)) {
        report(RecordFoldersFailedMessage(folderProblem));
    }
    for (const QString& text : recovery) report(text);
    // Laid out for Romaji before the settings are known; ResetToReady lays it out again for the
    // loaded mode.
    LayoutUpperLine(c_, corpus::InputMode::Romaji, ToColor(scheme_->Text));
    const settings::LoadResult loaded = settings::LoadSettings(ProgramFolder());
    settings_ = loaded.Settings;
    // The loaded settings are used even when writing them back failed.
    if (!loaded.Write.ok) report(SettingsFileFailedMessage(loaded.Write.error));
    QString logNotice;
    practiceLog_ =
        coach::OpenPracticeLog(ProgramFolder(), Clock().Today(), settings_.Spelling, &logNotice);
    if (!logNotice.isEmpty()) report(logNotice);
    race_ = settings::ReadRaceSettings(ProgramFolder() + u'/' + settings::kRaceSettingsFileName);
    settings::DisplayOptions display =
        settings::LoadDisplayOptions(platform::DiskFiles(), ProgramFolder());
    // A text size kept from a larger screen is lowered to one this screen allows. For example, a
    // stored 200 where only 125 fits becomes 125.
    display.TextSize = settings::FittingTextSize(TextSizes(), display.TextSize);
    ApplyDisplayOptions(display);

    // Falls back to the primary screen, and to 1024×768 when there is no screen at all.
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s != nullptr ? s->geometry() : QRect(0, 0, 1024, 768);
    const QSize frame = frameGeometry().size();
    // Placement is worked out in twips and converted back with Px. A centred result is relative to
    // the screen's area, and a stored one is in absolute desktop coordinates.
    const settings::WindowPlacement place =
        settings::PlaceWindow(settings_.WindowTop, settings_.WindowLeft, Twips(area.width()),
                              Twips(area.height()), Twips(frame.width()), Twips(frame.height()));
    const QPoint placed = place.Centred
                              ? QPoint(area.left() + Px(place.Left), area.top() + Px(place.Top))
                              : QPoint(Px(place.Left), Px(place.Top));
    const QRect available = s != nullptr ? s->availableGeometry() : area;
    // Checked against the available geometry, so the window is kept inside the area left by the
    // desktop's panels.
    move(settings::KeepOnScreen(QRect(placed, frame), available));

    TickSoundItems();
    ResetToReady();
    settings::PutDefaultMissLimit(settings_);
    TickCountdownItem();

    // Shown before focus is given, so the chosen control can take the keyboard.
    show();
    activateWindow();
    if (SectionMode()) {
        c_.List1->setFocus();
    } else {
        c_.Start->setFocus();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    ShutDown();
    event->accept();
}

void MainWindow::ShutDown() {
    // The guard makes a second call do nothing, so the settings are saved once even if ShutDown is
    // reached again.
    if (shutDown_) return;
    shutDown_ = true;
    // The run is interrupted and the timers stopped before the position is read. The position is
    // stored in twips, as StartUp reads it.
    controller_.InterruptRun(Now());
    for (QTimer* t : {c_.Timer1, c_.Timer2, c_.Timer3}) t->stop();
    settings_.WindowTop = Twips(pos().y());
    settings_.WindowLeft = Twips(pos().x());
    const platform::WriteResult r = settings::SaveSettings(ProgramFolder(), settings_);
    // A failed save is only reported; closeEvent still accepts the close.
    if (!r.ok) {
        ShowMessage(QStringLiteral("設定ファイル（%1）を保存できませんでした。\n%2")
                        .arg(settings::kSettingsFileName, r.error));
    }
}

// ---- Menus ---------------------------------------------------------------------------------

void MainWindow::ConnectMenus() {
    ConnectPracticeMenus();
    GiveKeyboardBackAfterMenus();
    ConnectHookMenus();
}

// The items the window handles itself: mode, chapter, section practice, redo, exit and options.
void MainWindow::ConnectPracticeMenus() {
    connect(m_.mnuRome, &QAction::triggered, this,
            [this] { ChooseMode(corpus::InputMode::Romaji); });
    connect(m_.mnuKana, &QAction::triggered, this, [this] { ChooseMode(corpus::InputMode::Kana); });
    connect(m_.mnuEigo, &QAction::triggered, this,
            [this] { ChooseMode(corpus::InputMode::English); });
    for (int i = 0; i < corpus::kChapterCount; ++i) {
        connect(m_.chapter[i], &QAction::triggered, this, [this, i] { ChooseChapter(i); });
    }
    connect(m_.mnuRenshuu, &QAction::triggered, this, &MainWindow::ToggleSectionMode);
    connect(m_.mnuYarinaoshi, &QAction::triggered, this, &MainWindow::Redo);
    connect(m_.mnuEnd, &QAction::triggered, this, &QWidget::close);
    connect(m_.mnuEndb, &QAction::triggered, this, &QWidget::close);
    // The index passed is the item's position among the three lower-display items, stored as the
    // setting.
    connect(m_.mnuBigY, &QAction::triggered, this, [this] { ChooseLowerDisplay(0); });
    connect(m_.mnuBigYomi, &QAction::triggered, this, [this] { ChooseLowerDisplay(1); });
    connect(m_.mnuBigN, &QAction::triggered, this, [this] { ChooseLowerDisplay(2); });
    // The countdown items store their menu position; TickCountdownItem maps the setting back
    // through settings::CountdownItem.
    connect(m_.mnu3, &QAction::triggered, this, [this] { ChooseCountdown(0); });
    connect(m_.mnu2, &QAction::triggered, this, [this] { ChooseCountdown(1); });
    connect(m_.mnu1, &QAction::triggered, this, [this] { ChooseCountdown(2); });
    connect(m_.mnu0, &QAction::triggered, this, [this] { ChooseCountdown(3); });
    connect(m_.mnuOtoY, &QAction::triggered, this, [this] { ChooseSound(false); });
    connect(m_.mnuOtoN, &QAction::triggered, this, [this] { ChooseSound(true); });
}

void MainWindow::GiveKeyboardBackAfterMenus() {
    // A menu closed without a choice (Esc) leaves the menu bar with the keyboard: give it back,
    // so that Space, Enter and F11 keep working.
    for (QAction* top : menuBar()->actions()) {
        if (top->menu() == nullptr) continue;
        connect(top->menu(), &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, &MainWindow::ReturnKeyboardFromMenuBar); });
    }
}

// The items that open another window through the hooks.
void MainWindow::ConnectHookMenus() {
    // The lambda reads hooks_ when the item fires, so a hook set later works without reconnecting.
    // An empty hook makes the item do nothing.
    auto hook = [this](QAction* action, MainWindowHooks::Open MainWindowHooks::*member) {
        connect(action, &QAction::triggered, this, [this, member] {
            if (hooks_.*member) (hooks_.*member)(*this);
        });
    };
    hook(m_.mnuIchiran, &MainWindowHooks::ShowResultsList);
    hook(m_.mnuSougou, &MainWindowHooks::ShowOverallResults);
    hook(m_.mnuJisseki, &MainWindowHooks::ShowPracticeHistory);
    hook(m_.mnuMokuhyou, &MainWindowHooks::ShowGoalDialog);
    hook(m_.mnuMissRitsu, &MainWindowHooks::ShowMissRateDialog);
    hook(m_.mnuFontSettei, &MainWindowHooks::ShowRomajiDialog);
    hook(m_.mnuNet, &MainWindowHooks::ConnectRanking);
    hook(m_.mnuEntry, &MainWindowHooks::ShowRankingEntry);
    hook(m_.mnuReadMe, &MainWindowHooks::OpenReadMe);
    hook(m_.mnuReadMe2, &MainWindowHooks::OpenRankingReadMe);
    hook(m_.mnuGraph, &MainWindowHooks::ShowPracticeChart);
    hook(m_.mnuNigate, &MainWindowHooks::ShowWeakKeys);
    hook(m_.mnuKokufuku, &MainWindowHooks::ShowCoach);
    hook(m_.mnuExport, &MainWindowHooks::ExportRecords);
    hook(m_.mnuBackup, &MainWindowHooks::BackUpRecords);
    hook(m_.mnuRestore, &MainWindowHooks::RestoreRecords);
    connect(m_.mnuKako10, &QAction::triggered, this,
            [this] { ShowRunDetail(records::DetailSource::LastRun); });
    connect(m_.mnuBest, &QAction::triggered, this,
            [this] { ShowRunDetail(records::DetailSource::BestRun); });
    connect(m_.Zenbun, &QAction::triggered, this, [this] {
        // The whole-text item passes -1; the chapter items pass their index 0 to 11.
        if (hooks_.ShowPrintout) hooks_.ShowPrintout(*this, -1);
    });
    for (int i = 0; i < corpus::kChapterCount; ++i) {
        connect(m_.printout[i], &QAction::triggered, this, [this, i] {
            if (hooks_.ShowPrintout) hooks_.ShowPrintout(*this, i);
        });
    }
}

void MainWindow::ReturnKeyboardFromMenuBar() {
    // Leaves focus alone while a popup or a modal window is up.
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr) {
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    // A widget that already holds focus keeps it; only focus left on the menu bar, or none at all,
    // is taken back.
    if (focus != nullptr && focus != menuBar()) return;
    if (!isActiveWindow()) activateWindow();
    // During a run the central widget takes keys. At READY, the list takes them in section mode
    // and the Start button otherwise.
    if (controller_.Phase() != engine::RunPhase::Ready) {
        c_.central->setFocus();
    } else if (SectionMode()) {
        c_.List1->setFocus();
    } else {
        c_.Start->setFocus();
    }
}

// Each item is enabled only when its hook is set. The Romaji dialog also needs Romaji mode, and
// backup and restore also need READY. The printout submenu is switched as a whole.
void MainWindow::HooksChanged() {
    m_.mnuIchiran->setEnabled(bool(hooks_.ShowResultsList));
    m_.mnuSougou->setEnabled(bool(hooks_.ShowOverallResults));
    m_.mnuJisseki->setEnabled(bool(hooks_.ShowPracticeHistory));
    m_.mnuMokuhyou->setEnabled(bool(hooks_.ShowGoalDialog));
    m_.mnuMissRitsu->setEnabled(bool(hooks_.ShowMissRateDialog));
    mnuDisplay_->setEnabled(bool(hooks_.ShowDisplayDialog));
    m_.mnuFontSettei->setEnabled(bool(hooks_.ShowRomajiDialog) &&
                                 Mode() == corpus::InputMode::Romaji);
    m_.mnuNet->setEnabled(bool(hooks_.ConnectRanking));
    m_.mnuEntry->setEnabled(bool(hooks_.ShowRankingEntry));
    m_.mnuReadMe->setEnabled(bool(hooks_.OpenReadMe));
    m_.mnuReadMe2->setEnabled(bool(hooks_.OpenRankingReadMe));
    m_.mnuGraph->setEnabled(bool(hooks_.ShowPracticeChart));
    m_.mnuNigate->setEnabled(bool(hooks_.ShowWeakKeys));
    m_.mnuKokufuku->setEnabled(bool(hooks_.ShowCoach));
    m_.mnuExport->setEnabled(bool(hooks_.ExportRecords));
    m_.mnuBackup->setEnabled(bool(hooks_.BackUpRecords) &&
                             controller_.Phase() == engine::RunPhase::Ready);
    m_.mnuRestore->setEnabled(bool(hooks_.RestoreRecords) &&
                              controller_.Phase() == engine::RunPhase::Ready);
    m_.mnuOutPut->menuAction()->setEnabled(bool(hooks_.ShowPrintout));
    UpdateRunFileItems();
}

void MainWindow::ChooseMode(corpus::InputMode mode) {
    m_.mnuRome->setChecked(mode == corpus::InputMode::Romaji);
    m_.mnuKana->setChecked(mode == corpus::InputMode::Kana);
    m_.mnuEigo->setChecked(mode == corpus::InputMode::English);
    // The mode is stored in settings_ as a byte, and Mode casts it back.
    controller_.InterruptRun(Now());
    settings_.LastInputMode = static_cast<std::uint8_t>(mode);
    LayoutUpperLine(c_, mode, ToColor(scheme_->Text));
    ResetToReady();
}

void MainWindow::ChooseChapter(int chapter) {
    controller_.InterruptRun(Now());
    settings_.LastChapter = static_cast<std::uint8_t>(chapter);
    settings_.LastSectionIndex = 0;
    ResetToReady();
}

// A chapter or section out of range is ignored without changing anything; SectionCount bounds the
// section for that chapter.
void MainWindow::PractiseSection(int chapter, int section) {
    if (chapter < 0 || chapter >= corpus::kChapterCount || section < 0 ||
        section >= corpus::SectionCount(chapter)) {
        return;
    }
    controller_.InterruptRun(Now());
    settings_.LastChapter = static_cast<std::uint8_t>(chapter);
    settings_.LastSectionMode = true;
    settings_.LastSectionIndex = section;
    ResetToReady();
}

void MainWindow::ToggleSectionMode() {
    controller_.InterruptRun(Now());
    settings_.LastSectionMode = !settings_.LastSectionMode;
    ResetToReady();
}

void MainWindow::Redo() {
    controller_.InterruptRun(Now());
    ResetToReady();
}

void MainWindow::ChooseLowerDisplay(int mode) {
    controller_.InterruptRun(Now());
    settings_.LowerDisplayMode = static_cast<std::uint8_t>(mode);
    ResetToReady();
}

void MainWindow::ChooseCountdown(int setting) {
    // The countdown and the sound choices need no run interrupt or READY reset; only the ticks
    // change.
    settings_.CountdownSetting = static_cast<std::uint8_t>(setting);
    TickCountdownItem();
}

void MainWindow::ChooseSound(bool off) {
    settings_.MissSoundOff = off;
    TickSoundItems();
}

void MainWindow::TickCountdownItem() {
    const int item = settings::CountdownItem(settings_.CountdownSetting);
    m_.mnu3->setChecked(item == 0);
    m_.mnu2->setChecked(item == 1);
    m_.mnu1->setChecked(item == 2);
    m_.mnu0->setChecked(item == 3);
}

void MainWindow::TickSoundItems() {
    m_.mnuOtoY->setChecked(!settings_.MissSoundOff);
    m_.mnuOtoN->setChecked(settings_.MissSoundOff);
}

void MainWindow::UpdateRunFileItems() {
    const bool detail = bool(hooks_.ShowRecordDetail);
    // Asks the run files on disk for the current range each time it is called.
    auto holdsRun = [this](records::RunFileKind kind) {
        return records::RunFileHoldsRun(ProgramFolder(), Range(), kind);
    };
    m_.mnuKako10->setEnabled(detail && holdsRun(records::RunFileKind::LastRun));
    m_.mnuBest->setEnabled(detail && holdsRun(records::RunFileKind::BestRun));
}

void MainWindow::EnableRunMenus(bool on) {
    // The four menus are switched off during a run; backup and restore also follow their hooks.
    for (QMenu* menu : {m_.mnuTrial, m_.mnuShousai, m_.mnuOption, m_.mnuSekai}) {
        menu->menuAction()->setEnabled(on);
    }
    // The records change only between runs.
    m_.mnuBackup->setEnabled(on && bool(hooks_.BackUpRecords));
    m_.mnuRestore->setEnabled(on && bool(hooks_.RestoreRecords));
}

void MainWindow::SetPracticeLogOpen(bool open) {
    // Closing drops the log. Opening keeps an already open log and reopens it only when none is
    // held.
    if (!open) {
        practiceLog_.reset();
        return;
    }
    if (practiceLog_) return;
    QString notice;
    practiceLog_ =
        coach::OpenPracticeLog(ProgramFolder(), Clock().Today(), settings_.Spelling, &notice);
    if (!notice.isEmpty()) {
        platform::ReportToStandardError(notice);
        ShowMessage(notice);
    }
}

void MainWindow::RecordsRestored(bool settingsChanged) {
    // Only the Settings part of the load result is used here. Race settings and the default miss
    // limit are reloaded with it, and the ticks are redrawn.
    if (settingsChanged) {
        settings_ = settings::LoadSettings(ProgramFolder()).Settings;
        race_ =
            settings::ReadRaceSettings(ProgramFolder() + u'/' + settings::kRaceSettingsFileName);
        settings::PutDefaultMissLimit(settings_);
        TickSoundItems();
        TickCountdownItem();
    }
    // Record files and backup availability may have changed, so READY and the menu states are
    // rebuilt.
    ResetToReady();
    HooksChanged();
}

// ---- Ready ---------------------------------------------------------------------------------

// READY for the current mode and range, in the order the window shows it: the chapter and the
// mode on the menus and titles, the run cleared, the record-detail items, then the section list
// or the whole chapter with its best times and goal.
void MainWindow::ResetToReady() {
    const corpus::InputMode mode = Mode();
    const int chapter = ChapterIndex();
    HideGoalLabels();
    ShowChapter(mode, chapter);
    ShowMode(mode);
    TickLowerDisplayItem();
    ClearRun(mode);
    UpdateRunFileItems();
    if (SectionMode()) {
        ShowSectionList();
    } else {
        ShowWholeChapter(mode, chapter);
    }
    Render();
    Regrow();
    // Back from a run's modal windows the main window takes the keyboard again.
    if (isVisible() && !isActiveWindow()) activateWindow();
}

void MainWindow::ShowChapter(corpus::InputMode mode, int chapter) {
    // All chapter items are unchecked first, and the chosen one is checked at the end.
    for (QAction* a : m_.chapter) a->setChecked(false);
    m_.mnuRenshuu->setText(SectionPracticeCaption(chapter));
    c_.Label1[5]->setText(ReadyHelpChapterLine(chapter));
    for (int i = 0; i < corpus::kChapterCount; ++i) {
        m_.chapter[i]->setText(ChapterMenuCaption(mode, i));
    }
    SetTitleFonts(c_, mode);
    c_.Label7->setText(ChapterTitle(mode, chapter));
    QFont titleFont = c_.Label7->font();
    // Read after SetTitleFonts, so the font it chose is kept and only the point size changes per
    // chapter.
    titleFont.setPointSizeF(ChapterTitlePointSize(mode, chapter));
    c_.Label7->setFont(titleFont);
    m_.chapter[chapter]->setChecked(true);
}

void MainWindow::ShowMode(corpus::InputMode mode) {
    setWindowTitle(WindowCaption(mode));
    m_.mnuRome->setChecked(mode == corpus::InputMode::Romaji);
    m_.mnuKana->setChecked(mode == corpus::InputMode::Kana);
    m_.mnuEigo->setChecked(mode == corpus::InputMode::English);
    m_.mnuFontSettei->setEnabled(bool(hooks_.ShowRomajiDialog) &&
                                 mode == corpus::InputMode::Romaji);
    // Fills the indicator steps default for this mode.
    settings::PutDefaultIndicatorSteps(settings_, mode);
}

void MainWindow::TickLowerDisplayItem() {
    const int lower = settings::LowerDisplayItem(settings_.LowerDisplayMode);
    m_.mnuBigY->setChecked(lower == 0);
    m_.mnuBigYomi->setChecked(lower == 1);
    m_.mnuBigN->setChecked(lower == 2);
}

void MainWindow::ClearRun(corpus::InputMode mode) {
    controller_.ResetRun();
    // The race item follows the flag stored for this mode.
    mnuRace_->setChecked(race_.RaceOwnBest[static_cast<size_t>(mode)]);
    // keepRaceResult_ keeps the race marker through one reset only, then clears itself.
    if (!keepRaceResult_) raceMarker_->Hide();
    keepRaceResult_ = false;
    EnableRunMenus(true);
    c_.Start->setEnabled(true);
    LayoutUpperLine(c_, mode, ToColor(scheme_->Text));
    SetLowerLineFont(c_, mode);
    // Raised so these labels sit above the controls that overlap them.
    c_.Label19->raise();
    for (QLabel* l : c_.Label1) l->raise();
    RenderAll();
}

void MainWindow::ShowSectionList() {
    m_.mnuRenshuu->setChecked(true);
    FillSectionList();
    c_.List1->show();
    c_.List1->setFocus();
}

void MainWindow::ShowWholeChapter(corpus::InputMode mode, int chapter) {
    c_.List1->hide();
    m_.mnuRenshuu->setChecked(false);
    section_ = corpus::LookupSection(mode, chapter, corpus::kWholeChapter);
    ShowRange();
    c_.Start->setFocus();
}

void MainWindow::ShowRange() {
    c_.Label20->setText(section_.ShortTitle);
    controller_.Status().ShowRangeKeyCount(section_.KeyCount);
    tables_ = records::LoadRangeTables(ProgramFolder(), Range());
    FillBestTimes();
    RefreshGoal();
}

void MainWindow::FillSectionList() {
    // fillingList_ stops SectionSelected from acting on the row changes that clear and addItems
    // emit.
    fillingList_ = true;
    c_.List1->clear();
    c_.List1->addItems(corpus::FillSectionList(Mode(), ChapterIndex()));
    fillingList_ = false;
    int row = SectionIndex();
    // A stored row past the end, for example after a change to a chapter with fewer sections,
    // falls back to the first row.
    if (row < 0 || row >= c_.List1->count()) row = 0;
    // setCurrentRow emits nothing when the row is already current, so SectionSelected is called
    // directly to show the range.
    if (c_.List1->currentRow() == row) {
        SectionSelected(row);
    } else {
        c_.List1->setCurrentRow(row);
    }
}

void MainWindow::SectionSelected(int row) {
    // Ignores -1 from an empty list, and changes made while not in section mode.
    if (fillingList_ || row < 0 || !SectionMode()) return;
    settings_.LastSectionIndex = row;
    UpdateRunFileItems();
    section_ = corpus::LookupSection(Mode(), ChapterIndex(), row);
    ShowRange();
    Render();
}

void MainWindow::FillBestTimes() {
    ShowBestTimes(records::BestTimesPanel(tables_.CurrentRankTable, Mode(), section_));
    for (int i = 0; i < MainWindowControls::kBestRows; ++i) {
        // Every best-time row goes back to the palette's text colour.
        widgets::SetTextColour(c_.Label14[i], palette().color(QPalette::WindowText));
        widgets::SetTextColour(c_.Label16[i], palette().color(QPalette::WindowText));
    }
}

void MainWindow::RefreshGoal() {
    // The goal uses the best time in row 0 of the current rank table. Its labels show only at
    // READY.
    const bool shown =
        settings::RefreshRangeGoal(goal_, settings_, Mode(), tables_.CurrentRankTable[0].Seconds,
                                   section_.KeyCount, section_.RomajiKeyCount);
    if (shown && controller_.Phase() == engine::RunPhase::Ready) {
        ShowGoalLabels(SectionMode());
    } else {
        HideGoalLabels();
    }
}

void MainWindow::ShowGoalLabels(bool sectionMode) {
    c_.Label9->setText(goal_.Label9);
    c_.Label8->setText(goal_.Label8);
    const settings::GoalLabelPlace place = settings::GoalLabelsPlace(sectionMode);
    // Only the x position depends on the mode; each label keeps its y.
    c_.Label9->move(Px(place.Label9Left), c_.Label9->y());
    c_.Label8->move(Px(place.Label8Left), c_.Label8->y());
    c_.Label9->show();
    c_.Label8->show();
    c_.Label11->setVisible(place.NextCaptionVisible);
    Regrow();
}

void MainWindow::HideGoalLabels() {
    c_.Label9->hide();
    c_.Label8->hide();
    // Label11 is always shown when the goal is hidden; when the goal is shown, its visibility
    // comes from the place.
    c_.Label11->show();
}

void MainWindow::ShowElapsedMenu(const QPoint& globalPos) {
    // Counts from the time StartUp read the clock.
    const int seconds = ElapsedSeconds(startSecondsSinceMidnight_, Clock().SecondsSinceMidnight());
    m_.mnuTimeb->setTitle(ElapsedCaption(seconds));
    m_.mnuTimea->popup(globalPos);
}

void MainWindow::ShowElapsedMenuAtLabel() {
    ShowElapsedMenu(c_.Label1[0]->mapToGlobal(QPoint(0, 0)));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // Opens only for a mouse request while Start is enabled (READY). The event is accepted in
    // every case, so it goes no further.
    if (event->reason() == QContextMenuEvent::Mouse && c_.Start->isEnabled()) {
        ShowElapsedMenu(event->globalPos());
    }
    event->accept();
}

// ---- Messages ------------------------------------------------------------------------------

void MainWindow::ShowMessage(const QString& text) { widgets::ShowMessage(this, text); }

void MainWindow::ShowWriteFailures(const QStringList& errors) {
    // An empty list shows nothing; otherwise each error gets its own line.
    if (errors.isEmpty()) return;
    ShowMessage(QStringLiteral("記録ファイルを保存できませんでした。\n") +
                errors.join(QLatin1Char('\n')));
}

}  // namespace ui
