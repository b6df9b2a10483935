#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace widgets {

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

// A message box with an OK button, modal over `parent` (none: over nothing), opened through
// ExecModal. Messages of the program carry its caption and no icon; the few messages of the
// additions that name their own window give that window's caption and an icon.
enum class MessageIcon { None, Information, Warning };
struct MessageLook {
    QString Caption;  // empty: the program's caption
    MessageIcon Icon = MessageIcon::None;
    QString ObjectName = QStringLiteral("msgBox");
};
void ShowMessage(QWidget* parent, const QString& text, const MessageLook& look = {});

}  // namespace widgets
