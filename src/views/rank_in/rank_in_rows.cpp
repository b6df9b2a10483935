/*
 * Derives the rank-in dialog's contents and animation from plain numbers: the view for a finish
 * rank, the next star colour, one sparkle step and a palette lookup. SparkleTick alone keeps
 * state, which the caller holds and passes back on each tick.
 */
#include "views/rank_in/rank_in_rows.h"

#include <array>

namespace views {

RankInView RankInViewOf(int finishRank) {
    RankInView v;
    v.Label1 = QString::number(finishRank + 1);
    v.Label2 = QStringLiteral("位にランクイン！");
    v.Label3 = QStringLiteral("おめでとうございます");
    // There are four bands. A slot of 0 or less is a new record; 1–14 blinks via Timer1; 15–98
    // shows a place with still stars; 99 and above reads "100 位以下" without stars.
    if (finishRank <= 0) {
        v.Label2 = QStringLiteral("新記録樹立！");
        v.Label2NewRecord = true;
        v.Label1Visible = false;
        v.Label2Move = -120;
        v.Blink = StarBlink::Timer2;
        v.Sparkles = true;
    } else if (finishRank <= 14) {
        v.Blink = StarBlink::Timer1;
    } else if (finishRank <= 98) {
        v.Label3 = QStringLiteral("がんばってください");
        v.Label2 = QStringLiteral("位でした。");
        v.Hoshi0Move = 90;
        v.Hoshi1Move = -90;
        v.Label3Move = 90;
        v.Label1Move = 360;
        v.Label2Move = 360;
    } else {
        v.Label1 = QStringLiteral("100");
        v.Label3 = QStringLiteral("残念でした。");
        v.Label2 = QStringLiteral("位以下です。");
        v.StarsVisible = false;
        v.Label3Move = -180;
        v.Label1Move = 60;
        v.Label2Move = 60;
    }
    return v;
}

int NextStarColour(int colourIndex) { return colourIndex == 15 ? 1 : 15; }

SparklePoints SparkleTick(SparkleState& state) {
    const int old = state.Step;
    state.Step += 30;
    // Every seventh tick, when the old Step is 180, Step restarts at 0, the ray moves 60 twips
    // further out and the colour changes. Offset wraps from 240 back to 0, so four offsets repeat.
    if (old == 180) {
        state.Step = 0;
        state.Offset += 60;
        switch (state.Colour) {
            case 9:
                state.Colour = 12;
                break;
            case 10:
                state.Colour = 13;
                break;
            case 11:
                state.Colour = 14;
                break;
            case 12:
                state.Colour = 15;
                break;
            case 13:
                state.Colour = 9;
                break;
            case 14:
                state.Colour = 10;
                break;
            default:
                // Any other colour, including the starting 0, moves to 11. The first six ticks
                // therefore plot index 0.
                state.Colour = 11;
                break;
        }
    }
    if (state.Offset == 240) state.Offset = 0;
    SparklePoints p;
    p.LeftX = 975 - state.Step - state.Offset;
    p.RightX = 2820 + state.Step + state.Offset;
    p.Y = 870 - state.Step;
    p.Colour = state.Colour;
    return p;
}

std::uint32_t PaletteRgb(int index) {
    static constexpr std::array<std::uint32_t, 16> kPalette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // Masking with 15 keeps any index, even a negative one, inside the table.
    return kPalette[static_cast<size_t>(index & 15)];
}

}  // namespace views
