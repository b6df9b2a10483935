/*
 * Runs modal dialogs or answers them from a queue. Each ExecModal call takes the oldest queued
 * answer. When the queue is empty, it either runs the dialog's own event loop or, once answers are
 * required, rejects the dialog and counts it as unanswered. ShowMessage builds its message box and
 * goes through the same path.
 */
#include "widgets/modal.h"

#include <QDialog>
#include <QMessageBox>
#include <deque>

#include "platform/program_name.h"

namespace widgets {

namespace {

struct Answers {
    std::deque<ModalAnswer> next;
    bool required = false;
    int unanswered = 0;
};

Answers& TheAnswers() {
    static Answers answers;
    return answers;
}

}  // namespace

int ExecModal(QDialog& dialog) {
    Answers& answers = TheAnswers();
    if (answers.next.empty()) {
        if (!answers.required) return dialog.exec();
        ++answers.unanswered;
        dialog.reject();
        return dialog.result();
    }
    // The answer acts on a shown dialog with no event loop running; a dialog it leaves open is
    // rejected, so a result comes back even when the answer closes nothing.
    const ModalAnswer answer = std::move(answers.next.front());
    answers.next.pop_front();
    dialog.setModal(true);
    dialog.show();
    answer(dialog);
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
}

void AnswerNextModal(ModalAnswer answer) { TheAnswers().next.push_back(std::move(answer)); }

void RequireModalAnswers(bool required) {
    Answers& answers = TheAnswers();
    answers.required = required;
    answers.unanswered = 0;
    // Either call resets the count; turning answers off also drops any queued answers.
    if (!required) answers.next.clear();
}

int PendingModalAnswers() { return static_cast<int>(TheAnswers().next.size()); }

int UnansweredModals() { return TheAnswers().unanswered; }

void ShowMessage(QWidget* parent, const QString& text, const MessageLook& look) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (look.Icon) {
        case MessageIcon::None:
            break;
        case MessageIcon::Information:
            icon = QMessageBox::Information;
            break;
        case MessageIcon::Warning:
            icon = QMessageBox::Warning;
            break;
    }
    QMessageBox box(icon, look.Caption.isEmpty() ? platform::kProgramCaption : look.Caption, text,
                    QMessageBox::Ok, parent);
    box.setObjectName(look.ObjectName);
    ExecModal(box);
}

}  // namespace widgets
