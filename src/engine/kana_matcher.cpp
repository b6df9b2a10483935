// MatchKanaKey: the kana matcher. It compares the physical key (virtual-key code) and the
// Shift state with what the expected kana needs, never the character the keyboard produces.

#include "engine/run_controller.h"

namespace engine {

namespace {
constexpr int kSpaceKey = 32;
constexpr int kRoKey = 226;
constexpr int kRoKeyOtherCode = 223;  // some keyboards report the ろ key as 223
constexpr int kModifierFactor = 1000;
}  // namespace

void RunController::MatchKanaKey(int keyCode, int modifiers, std::int64_t now) {
    if (phase_ != RunPhase::Running || setup_.Range.Mode != corpus::InputMode::Kana) return;
    const int logged = keyCode + kModifierFactor * modifiers;
    LogKeystroke(QString::number(logged), now);

    const int expected = text_.KanaKeyCode[keyPos_];
    if (text_.KeyChars[keyPos_] == u'　' && keyCode == kSpaceKey) {
        RestoreDisplayChar();
        AcceptKey(now);
    } else if (expected == keyCode && text_.ShiftFree[keyPos_]) {
        AcceptKey(now);
    } else if (expected == logged) {
        AcceptKey(now);
    } else if (expected == kRoKey && keyCode == kRoKeyOtherCode) {
        AcceptKey(now);
    } else if (keyCode == kShift) {
        --strokeCount_;
        log_.pop_back();
    } else {
        RegisterMiss(now);
    }
}

}  // namespace engine
