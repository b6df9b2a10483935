#pragma once

#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <memory>

#include "coach/practice_log.h"
#include "corpus/corpus.h"
#include "engine/run_controller.h"
#include "engine/run_records.h"
#include "platform/event_time.h"
#include "platform/program_folder.h"
#include "records/completion.h"
#include "records/record_files.h"
#include "settings/display_options.h"
#include "settings/goal.h"
#include "settings/race_settings.h"
#include "settings/settings_file.h"
#include "settings/text_size.h"
#include "ui/main_window/main_window_controls.h"
#include "ui/main_window/main_window_hooks.h"
#include "ui/main_window/race_marker.h"
#include "widgets/text_scale.h"

namespace platform {
class Clock;
class MissSound;
}  // namespace platform

namespace ui {

// What the window takes from the program around it: the clock of runs, the pop-up and the
// history dates, and the program folder that holds the settings file and the record folders.
// main() passes the system clock and the executable's folder; tests a fake clock and a
// temporary folder.
struct MainWindowContext {
    platform::Clock* Clock = nullptr;  // not owned; outlives the window
    QString ProgramFolder;
    // Key times from the key events' own timestamps mapped onto Clock (the program). Off, keys
    // are timed when handled: what tests typing on a fake clock need.
    bool KeyEventTimes = false;
    // Where the documents that come with the program were shipped; empty: the executable's
    // folder (platform::DocumentPath).
    QString ShippedFolder;
};

// frmMain: the practice window. It renders the run controller's display and status models,
// forwards key events and timer ticks to it, and implements what a run needs from a window
// (RunHost): timers, the input method, dialogs, run completion with its windows and the
// practice-time accounting. Controls carry their design names (see main_window_controls.h).
class MainWindow : public QMainWindow, public engine::RunHost, public records::CompletionUi {
    Q_OBJECT

 public:
    explicit MainWindow(const MainWindowContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up after the single-instance test: start time, input-automation check, record
    // folders, settings file (read or created), window placement, menu ticks, ResetToReady,
    // the default miss-rate limit, the countdown item; then the window is shown and focused.
    void StartUp();

    // The window's return to Ready for the current mode and range.
    void ResetToReady() override;

    // The current practice range and settings (dialogs read and change the settings in memory;
    // they reach the file when the window closes).
    corpus::InputMode Mode() const;
    int ChapterIndex() const { return settings_.LastChapter; }
    bool SectionMode() const { return settings_.LastSectionMode; }
    int SectionIndex() const { return settings_.LastSectionIndex; }
    engine::RunRange Range() const;
    settings::SettingsFile& Settings() { return settings_; }
    const settings::SettingsFile& Settings() const { return settings_; }
    const corpus::SectionInfo& CurrentSection() const { return section_; }
    const records::RankTable& CurrentRankTable() const { return tables_.CurrentRankTable; }
    const settings::Goal& CurrentGoal() const { return goal_; }
    bool SaveBlocked() const { return controller_.SaveBlocked(); }
    engine::RunController& Controller() { return controller_; }
    const QString& ProgramFolder() const { return context_.ProgramFolder; }
    platform::DocumentFolders DocumentFolders() const {
        return {context_.ProgramFolder, context_.ShippedFolder};
    }
    platform::Clock& Clock() const { return *context_.Clock; }
    // The practice log opened at start-up; null when none could be opened.
    coach::PracticeLog* PracticeLog() const { return practiceLog_.get(); }
    // Closes the practice log (false) and opens it again (true), around a restore that replaces
    // or merges into its file.
    void SetPracticeLogOpen(bool open);

    // Section practice of `section` of `chapter` (the range the next READY practises), as if
    // chosen from the menus and the section list.
    void PractiseSection(int chapter, int section);

    // Computes the goal for the current range and shows or hides the goal labels (the goal
    // dialog calls this when it closes).
    void RefreshGoal();

    // Display options (colour scheme, underlined misses, miss volume), kept in their own file.
    const settings::DisplayOptions& Display() const { return display_; }
    void ApplyDisplayOptions(const settings::DisplayOptions& options);
    // The text sizes this window's screen has room for (the window and the record detail both
    // grow with the text).
    std::vector<settings::TextSizeChoice> TextSizes() const;
    // Writes the display options file; a failure is reported like the race option's.
    void SaveDisplayOptions();
    // One miss sound at the current volume, whatever 音を出す / 音を出さない says.
    void TryMissSound();
    const platform::MissSound& Sound() const { return *sound_; }
    const settings::ColourScheme& Scheme() const { return *scheme_; }
    // After a restore changed the record files (and with `settingsChanged` the settings files):
    // the settings read again, then the window back to Ready with the new records.
    void RecordsRestored(bool settingsChanged);

    MainWindowHooks& Hooks() { return hooks_; }
    // Applies the hooks to the menu items' enabled state (call after changing them).
    void HooksChanged();

    const MainWindowControls& Controls() const { return c_; }
    const MainWindowMenus& Menus() const { return m_; }

    // RunHost.
    void StartTimer(engine::RunTimer timer) override;
    void StopTimer(engine::RunTimer timer) override;
    void SetKeyPreview(bool on) override;
    void SwitchInputMethodOff() override;
    void Beep() override;
    void PhaseChanged(engine::RunPhase phase) override;
    void ShowMessage(const QString& text) override;
    void RunFinished(const engine::FinishedRun& run) override;
    void RunInterrupted(float interruptSeconds) override;
    void ShowMissLimitWarning(const engine::MissLimitWarning& warning) override;

    // CompletionUi.
    void ShowGoalLamp(bool goalMissed) override;
    void MarkBestTimeRow(int row) override;
    void ShowRunResult(const scoring::Grade& grade, const QString& speedText) override;
    void ShowBestTimes(const records::BestTimeRows& rows) override;
    void RestoreStatusArea() override;
    void ShowRankIn(int finishRank) override;
    void ShowRunDetail(records::DetailSource source) override;

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

 private:
    // Menus.
    void ConnectMenus();
    void ConnectPracticeMenus();
    void GiveKeyboardBackAfterMenus();
    void ConnectHookMenus();
    void ChooseMode(corpus::InputMode mode);
    void ChooseChapter(int chapter);
    void ToggleSectionMode();
    void Redo();
    void ChooseLowerDisplay(int mode);
    void ChooseCountdown(int setting);
    void ChooseSound(bool off);
    void TickCountdownItem();
    void TickSoundItems();
    void UpdateRunFileItems();
    void EnableRunMenus(bool on);
    void ReturnKeyboardFromMenuBar();

    // Ready: the steps of ResetToReady.
    void ShowChapter(corpus::InputMode mode, int chapter);  // menu items, captions, title
    void ShowMode(corpus::InputMode mode);  // caption, ticked mode, romaji item, lamp steps
    void TickLowerDisplayItem();
    // The run reset, the race item and marker, READY and the run menus enabled, the practice
    // lines emptied and laid out for the mode with the ready panel in front.
    void ClearRun(corpus::InputMode mode);
    void ShowSectionList();
    void ShowWholeChapter(corpus::InputMode mode, int chapter);
    // The range in section_: its short title, key count, best times and goal.
    void ShowRange();
    void FillSectionList();
    void SectionSelected(int row);
    void FillBestTimes();
    void ShowGoalLabels(bool sectionMode);
    void HideGoalLabels();
    void ShowElapsedMenu(const QPoint& globalPos);
    void ShowElapsedMenuAtLabel();

    // Runs.
    void StartRunFromWindow();
    bool HandleKeyPress(QObject* watched, QKeyEvent* event);
    void HandleCommitString(const QString& text);
    void TimerTick(engine::RunTimer timer);
    QTimer* TimerOf(engine::RunTimer timer) const;
    void Render();
    void RenderAll();
    void RenderStatus(std::uint32_t changes);
    void RenderArrangement();
    void ShowWriteFailures(const QStringList& errors);
    void ShutDown();

    std::int64_t Now() const;

    // Racing the best run of the range (an option of this program's own, kept in "Race.ini").
    void SetUpRace();
    void SetUpDisplayOptions();
    // After the window's code placed or lettered controls: they take the text size again.
    void Regrow();
    // The window's fixed size after the text size changed, kept on the screen.
    void FitToGrownClient();
    // Accessibility: names of the painted lines, lists and figures; the practice line's caret
    // at the next character to type; the announcement of a finished run.
    void NameControls();
    void FollowCaret();
    void AnnounceResult();
    void ChooseRace(bool on);

    settings::DisplayOptions display_;
    const settings::ColourScheme* scheme_ = &settings::SchemeOf(settings::ColourSchemeId::Standard);
    widgets::TextScaler scaler_;
    platform::MissSound* sound_ = nullptr;
    QAction* mnuDisplay_ = nullptr;

    MainWindowContext context_;
    MainWindowControls c_;
    MainWindowMenus m_;
    MainWindowHooks hooks_;
    engine::RunController controller_;
    settings::SettingsFile settings_;
    settings::Goal goal_;
    corpus::SectionInfo section_;
    records::RangeTables tables_;
    int startSecondsSinceMidnight_ = 0;
    bool keyPreview_ = true;
    bool shutDown_ = false;
    bool fillingList_ = false;
    settings::RaceSettings race_;
    std::unique_ptr<RaceMarker> raceMarker_;
    std::unique_ptr<coach::PracticeLog> practiceLog_;
    platform::EventTimeMap keyTimes_;
    QAction* mnuRace_ = nullptr;
    bool keepRaceResult_ = false;  // the finished race's result stays through ResetToReady
};

}  // namespace ui
