#pragma once

// The cell model of the practice area: the upper line lblKana(0..299), the preview
// lblNext(0..46) and the lower line lblBig(0..14), and the arrangement of the lower section.
// The run controller writes it; the window renders it and repaints only what changed
// (the dirty lists below, emptied by ClearDirty after each repaint).

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "corpus/corpus.h"
#include "engine/ghost_pace.h"

namespace engine {

enum class CellColour : std::uint8_t {
    Normal = 0,  // black (the normal button-text colour)
    Typed = 1,   // light grey &HC0C0C0: the character is completed
    Miss = 2,    // red
};

struct DisplayCell {
    QChar Text;  // null = empty
    CellColour Colour = CellColour::Normal;
    bool operator==(const DisplayCell&) const = default;
};

// Visibility and place of the lower section for a LowerDisplayMode (0 all, 1 reading only,
// 2 nothing). The status area means the speed labels, the Label21 counters, lblMissNo and the
// progress bar Label17.
struct LowerArrangement {
    int LowerDisplayMode = 0;
    bool LowerLineVisible = true;  // Picture1
    int LowerLineLeft = 6300;      // twips
    int LowerLineTop = 3510;
    bool Shape4Visible = false;
    bool StatusVisible = true;
    bool operator==(const LowerArrangement&) const = default;
};

class PracticeDisplay {
 public:
    static constexpr int kUpperCells = 300;
    static constexpr int kPreviewCells = 47;
    static constexpr int kLowerCells = 15;
    static constexpr int kLowerCurrent = 2;  // the next expected key
    static constexpr QChar kMissedSpace = QChar(u'_');

    PracticeDisplay();

    const DisplayCell& lblKana(int i) const { return upper_[i]; }
    QChar lblNext(int i) const { return preview_[i]; }
    const DisplayCell& lblBig(int i) const { return lower_[i]; }
    const LowerArrangement& Arrangement() const { return arrangement_; }

    // Everything empty and black, arrangement of mode 0 (the reset of a run).
    void Clear();
    // The finished run: all upper cells and the preview empty.
    void BlankText();

    // The first line at "GO!": upper line, preview, and lower cells 2..13 = KeyChars 0..11.
    void ShowFirstLine(const corpus::RunText& run, corpus::InputMode mode, bool sectionRun);
    // A line change to line `line` (not the first).
    void ShowLine(const corpus::RunText& run, int line);
    // Lower cell j = keyChars[keyPos - 2 + j], empty for a negative index.
    void RedrawLowerLine(const QString& keyChars, int keyPos);

    // Single-cell updates of the matchers.
    void SetUpperText(int i, QChar text);
    void SetUpperColour(int i, CellColour colour);
    void SetLowerText(int j, QChar text);
    void SetLowerColour(int j, CellColour colour);

    void ArrangeLowerSection(int lowerDisplayMode);

    // The best run raced beside this one (GhostPlace::None when there is none).
    const GhostMarker& Ghost() const { return ghost_; }
    void SetGhost(const GhostMarker& marker);
    // Leading preview cells that hold a character.
    int PreviewLength() const;

    // What changed since the last ClearDirty.
    const std::vector<int>& DirtyUpper() const { return dirtyUpper_; }
    bool PreviewDirty() const { return previewDirty_; }
    std::uint16_t DirtyLowerMask() const { return dirtyLower_; }  // bit j = lblBig(j)
    bool ArrangementDirty() const { return arrangementDirty_; }
    bool GhostDirty() const { return ghostDirty_; }
    void ClearDirty();

 private:
    void SetUpper(int i, DisplayCell cell);
    void SetPreview(int i, QChar text);
    void FillPreview(const corpus::RunText& run, int from, int cells);

    std::array<DisplayCell, kUpperCells> upper_{};
    std::array<QChar, kPreviewCells> preview_{};
    std::array<DisplayCell, kLowerCells> lower_{};
    LowerArrangement arrangement_;

    std::vector<int> dirtyUpper_;
    std::array<bool, kUpperCells> upperDirty_{};
    bool previewDirty_ = false;
    std::uint16_t dirtyLower_ = 0;
    bool arrangementDirty_ = false;
    GhostMarker ghost_;
    bool ghostDirty_ = false;
};

}  // namespace engine
