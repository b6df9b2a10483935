// MatchKanaKey: the kana matcher. It compares the physical key (virtual-key code) and the
// Shift state with what the expected kana needs, never the character the keyboard produces.

#include "engine/run_controller.h"
#include "platform/key_codes.h"

namespace engine {

namespace KeyCodes = platform::KeyCodes;

void RunController::MatchKanaKey(int keyCode, int modifiers, std::int64_t now) {
    if (phase_ != RunPhase::Running || setup_.Range.Mode != corpus::InputMode::Kana) return;
    const int logged = KeyCodes::LoggedKey(keyCode, modifiers);
    LogKeystroke(QString::number(logged), now);

    const int expected = text_.KanaKeyCode[keyPos_];
    if (text_.KeyChars[keyPos_] == u'　' && keyCode == KeyCodes::kSpace) {
        RestoreDisplayChar();
        AcceptKey(now);
    } else if (expected == keyCode && text_.ShiftFree[keyPos_]) {
        AcceptKey(now);
    } else if (expected == logged) {
        AcceptKey(now);
    } else if (expected == KeyCodes::kRo && keyCode == KeyCodes::kRoOtherCode) {
        AcceptKey(now);
    } else if (keyCode == KeyCodes::kShift) {
        --strokeCount_;
        log_.pop_back();
    } else {
        RegisterMiss(now);
    }
}

}  // namespace engine
