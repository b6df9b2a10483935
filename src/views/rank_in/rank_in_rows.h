#pragma once

// What the rank-in dialog frmDialog shows for a finished run's FinishRank: its texts, how far
// its labels move from their design places, which timer blinks the stars, and the sparkle
// points it draws. Positions and moves are in twips of the dialog.

#include <QString>
#include <cstdint>

namespace views {

enum class StarBlink {
    None,
    Timer1,  // 250 ms: a place among the top 15
    Timer2,  // 200 ms: a new record
};

struct RankInView {
    QString Label1;  // the rank number
    bool Label1Visible = true;
    QString Label2;
    bool Label2NewRecord = false;  // bold navy "新記録樹立！"
    QString Label3;
    bool StarsVisible = true;
    // Horizontal moves in twips (positive = to the right).
    int Hoshi0Move = 0;
    int Hoshi1Move = 0;
    int Label3Move = 0;
    int Label1Move = 0;
    int Label2Move = 0;
    StarBlink Blink = StarBlink::None;
    bool Sparkles = false;
};

// The dialog for a 0-based FinishRank (100 = the run did not enter its table).
RankInView RankInViewOf(int finishRank);

inline constexpr int kStarBlinkFastMs = 200;
inline constexpr int kStarBlinkMs = 250;
inline constexpr int kSparkleMs = 50;

// Star blink: the colour index alternates between 15 (bright white) and 1 (dark blue).
int NextStarColour(int colourIndex);

// The sparkle animation: two rays of dots rising outward from the rank text.
struct SparkleState {
    int Step = 0;    // s
    int Offset = 0;  // o
    int Colour = 0;  // c
};
struct SparklePoints {
    int LeftX = 0;
    int RightX = 0;
    int Y = 0;
    int Colour = 0;  // palette index
};
// One Timer3 tick: advances `state` and gives the two points to draw (never erased).
SparklePoints SparkleTick(SparkleState& state);

// The standard 16-colour palette as 0xRRGGBB (0 black, 1 dark blue, … 15 bright white).
std::uint32_t PaletteRgb(int index);

}  // namespace views
