#pragma once

// The marks of a race against the best run of the range: an underline below the character the
// best run stood on (`GhostMark`), and `lblGhost` in the status area with how far ahead or
// behind the typist is while the ghost is on neither line, and the difference in seconds to the
// best run at the end.

#include <QColor>
#include <QString>

#include "engine/ghost_pace.h"

class QFrame;
class QLabel;
class QWidget;

namespace ui {

struct MainWindowControls;

inline const QColor kGhostColor = QColor(0x00, 0x99, 0x66);  // green, apart from grey and red
// The lead text while the typist is behind the best run: a dark orange, apart from the lead's
// green and from the red of a miss.
inline const QColor kGhostBehindColor = QColor(0xC0, 0x50, 0x00);

class RaceMarker {
 public:
    // Creates the two controls, hidden, on the main window's client area.
    explicit RaceMarker(QWidget* central);

    // Moves the underline to the marker's cell (lblKana or lblNext of `c`) and shows the lead
    // text while the ghost is away from both lines.
    void Show(const engine::GhostMarker& marker, const MainWindowControls& c);
    // The finished run's difference to the best run it raced; `behind` when it was slower.
    void ShowResult(const QString& text, bool behind);
    void Hide();

    QFrame* GhostMark() const { return mark_; }
    QLabel* lblGhost() const { return label_; }

 private:
    void SetTextColour(bool behind);

    QFrame* mark_;
    QLabel* label_;
};

}  // namespace ui
