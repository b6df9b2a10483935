/*
 * Keeps the practice area's cells and records what each write changed, so the window repaints only
 * that. Every setter compares first and marks nothing for an equal value. The upper line keeps a
 * per-cell flag and a list, so each changed index is listed once. The lower line uses a bit mask,
 * and the preview, arrangement and ghost use single flags. ShowFirstLine and ShowLine fill the
 * cells from a RunText, the matchers then update single cells, and ClearDirty ends each repaint.
 */
#include "engine/practice_display.h"

namespace engine {

namespace {
// The Japanese modes show this many preview cells at "GO!" when the run is not a section run.
constexpr int kPreviewJapanese = 35;  // preview cells shown at "GO!" in the Japanese modes
// The preview cells filled at a line change, and at "GO!" in English.
constexpr int kPreviewLineChange = 46;
}  // namespace

// Each index enters the list at most once, so reserving all 300 means push_back never reallocates.
PracticeDisplay::PracticeDisplay() { dirtyUpper_.reserve(kUpperCells); }

void PracticeDisplay::SetUpper(int i, DisplayCell cell) {
    if (upper_[i] == cell) return;
    upper_[i] = cell;
    // The flag keeps a cell written several times between repaints from being listed twice.
    if (!upperDirty_[i]) {
        upperDirty_[i] = true;
        dirtyUpper_.push_back(i);
    }
}

void PracticeDisplay::SetUpperText(int i, QChar text) {
    // Only the text changes; the cell keeps its colour, and SetUpperColour likewise keeps the
    // text.
    SetUpper(i, DisplayCell{text, upper_[i].Colour});
}

void PracticeDisplay::SetUpperColour(int i, CellColour colour) {
    SetUpper(i, DisplayCell{upper_[i].Text, colour});
}

void PracticeDisplay::SetPreview(int i, QChar text) {
    if (preview_[i] == text) return;
    preview_[i] = text;
    previewDirty_ = true;
}

void PracticeDisplay::SetLowerText(int j, QChar text) {
    if (lower_[j].Text == text) return;
    lower_[j].Text = text;
    // Bit j marks lblBig(j); 15 cells fit in the 16-bit mask.
    dirtyLower_ |= static_cast<std::uint16_t>(1u << j);
}

void PracticeDisplay::SetLowerColour(int j, CellColour colour) {
    if (lower_[j].Colour == colour) return;
    lower_[j].Colour = colour;
    dirtyLower_ |= static_cast<std::uint16_t>(1u << j);
}

void PracticeDisplay::Clear() {
    // Going through the setters marks only the cells that actually change.
    for (int i = 0; i < kUpperCells; ++i) SetUpper(i, DisplayCell{});
    for (int i = 0; i < kPreviewCells; ++i) SetPreview(i, QChar());
    for (int j = 0; j < kLowerCells; ++j) {
        SetLowerText(j, QChar());
        SetLowerColour(j, CellColour::Normal);
    }
    ArrangeLowerSection(0);
    SetGhost(GhostMarker{});
}

// The lower line and the arrangement stay as they are.
void PracticeDisplay::BlankText() {
    for (int i = 0; i < kUpperCells; ++i) SetUpper(i, DisplayCell{});
    for (int i = 0; i < kPreviewCells; ++i) SetPreview(i, QChar());
    SetGhost(GhostMarker{});
}

void PracticeDisplay::FillPreview(const corpus::RunText& run, int from, int cells) {
    const int size = static_cast<int>(run.DisplayChars.size());
    for (int i = 0; i < cells; ++i) {
        const int at = from + i;
        // A `from` of -1 empties the cells; positions past the end of DisplayChars are emptied
        // too. Cells at and past `cells` keep their characters.
        SetPreview(i, from >= 0 && at < size ? run.DisplayChars[at] : QChar());
    }
}

void PracticeDisplay::ShowFirstLine(const corpus::RunText& run, corpus::InputMode mode,
                                    bool sectionRun) {
    const int start = run.LineDisplayStart[0];
    const int length = run.LineDisplayLength[0];
    for (int i = 0; i < kUpperCells; ++i) {
        // Building the cell from the character alone resets its colour to Normal; cells past the
        // line's length are emptied.
        SetUpper(i, DisplayCell{i < length ? run.DisplayChars[start + i] : QChar()});
    }
    const bool english = mode == corpus::InputMode::English;
    const bool hasSecondLine = run.LastLineIndex >= 1;
    // A preview shows at "GO!" only when there is a second line and the run is English or not a
    // section run. Otherwise all 47 cells are emptied.
    if (hasSecondLine && (english || !sectionRun)) {
        FillPreview(run, run.LineDisplayStart[1], english ? kPreviewLineChange : kPreviewJapanese);
    } else {
        FillPreview(run, -1, kPreviewCells);
    }
    for (int j = 0; j < kLowerCells; ++j) {
        const int k = j - kLowerCurrent;
        // Cells 0, 1 and 14 start empty, and so does any cell past the end of KeyChars.
        SetLowerText(j, j >= kLowerCurrent && j <= 13 && k < run.KeyChars.size() ? run.KeyChars[k]
                                                                                 : QChar());
        SetLowerColour(j, CellColour::Normal);
    }
}

void PracticeDisplay::ShowLine(const corpus::RunText& run, int line) {
    const int start = run.LineDisplayStart[line];
    const int length = run.LineDisplayLength[line];
    for (int i = 0; i < kUpperCells; ++i) {
        SetUpper(i, DisplayCell{i < length ? run.DisplayChars[start + i] : QChar()});
    }
    // On the last line there is nothing to preview, so the preview is emptied.
    if (line >= run.LastLineIndex) {
        FillPreview(run, -1, kPreviewLineChange);
    } else {
        FillPreview(run, run.LineDisplayStart[line + 1], kPreviewLineChange);
    }
}

void PracticeDisplay::RedrawLowerLine(const QString& keyChars, int keyPos) {
    const int size = static_cast<int>(keyChars.size());
    for (int j = 0; j < kLowerCells; ++j) {
        // Cell 2 shows the expected key. At keyPos 0, cells 0 and 1 fall before the keys and are
        // empty. Colours are left unchanged.
        const int k = keyPos - kLowerCurrent + j;
        SetLowerText(j, k >= 0 && k < size ? keyChars[k] : QChar());
    }
}

void PracticeDisplay::ArrangeLowerSection(int lowerDisplayMode) {
    LowerArrangement a;
    a.LowerDisplayMode = lowerDisplayMode;
    // Mode 1 moves the lower line to 6000 by 4200 twips. Mode 2 hides it. Both show Shape4 and
    // hide the status area. Any other mode is stored as 0 with the defaults.
    switch (lowerDisplayMode) {
        case 1:
            a.LowerLineLeft = 6000;
            a.LowerLineTop = 4200;
            a.Shape4Visible = true;
            a.StatusVisible = false;
            break;
        case 2:
            a.LowerLineVisible = false;
            a.Shape4Visible = true;
            a.StatusVisible = false;
            break;
        default:
            a.LowerDisplayMode = 0;
            break;
    }
    // Comparing the whole arrangement keeps a repeated call from marking a repaint.
    if (a == arrangement_) return;
    arrangement_ = a;
    arrangementDirty_ = true;
}

void PracticeDisplay::ClearDirty() {
    // Only the listed cells are reset, so clearing costs as much as what changed.
    for (int i : dirtyUpper_) upperDirty_[i] = false;
    dirtyUpper_.clear();
    previewDirty_ = false;
    dirtyLower_ = 0;
    arrangementDirty_ = false;
    ghostDirty_ = false;
}

void PracticeDisplay::SetGhost(const GhostMarker& marker) {
    // The ghost is marked dirty only when its place, cell or lead changes.
    if (marker == ghost_) return;
    ghost_ = marker;
    ghostDirty_ = true;
}

int PracticeDisplay::PreviewLength() const {
    int n = 0;
    while (n < kPreviewCells && !preview_[n].isNull()) ++n;
    return n;
}

}  // namespace engine
