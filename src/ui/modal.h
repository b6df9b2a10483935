#pragma once

#include <functional>

class QDialog;

namespace ui {

// Every modal window of the program opens through ExecModal: it shows `dialog` modally and
// returns its result when it closes.
int ExecModal(QDialog& dialog);

// Window tests answer modal windows without a user: before the call that opens one they set the
// next answer, which receives the shown dialog, reads what it shows and closes it as a user
// would (a dialog it leaves open is rejected). Answers are used first set, first used. With
// answers required, a modal window that finds none is rejected at once and counted, so that a
// test never waits on a window nobody closes.
using ModalAnswer = std::function<void(QDialog&)>;
void AnswerNextModal(ModalAnswer answer);
void RequireModalAnswers(bool required);
int PendingModalAnswers();
int UnansweredModals();  // since RequireModalAnswers(true)

}  // namespace ui
