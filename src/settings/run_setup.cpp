/*
 * Builds the run controller's setup for one range by copying the settings a run uses. It picks the
 * mode's goal-set flag and step pair by InputMode index and takes the pace from an already
 * computed Goal.
 */
#include "settings/run_setup.h"

#include "records/record_files.h"

namespace settings {

engine::RunSetup RunSetupFor(const SettingsFile& settings, const engine::RunRange& range,
                             float bestSeconds, const Goal& goal) {
    const auto m = static_cast<size_t>(range.Mode);
    engine::RunSetup setup;
    setup.Range = range;
    setup.Spelling = settings.Spelling;
    setup.CountdownSetting = settings.CountdownSetting;
    setup.MissRateLimit = settings.MissRateLimit;
    setup.MissSoundOff = settings.MissSoundOff;
    setup.LowerDisplayMode = settings.LowerDisplayMode;
    // A goal set for the mode is not enough: with no recorded best there is nothing to race, so
    // the lamps stay off.
    setup.GoalLampsDriven = settings.GoalSet[m] && !records::IsEmptySlot(bestSeconds);
    setup.TargetPace = goal.TargetPace;
    const StepPair steps = RunSteps(settings.IndicatorStep[m], range.SectionMode);
    setup.StepAhead = steps.Ahead;
    setup.StepBehind = steps.Behind;
    return setup;
}

}  // namespace settings
