/*
 * Keeps one process-wide queue of test answers. ExecModal either runs the dialog's own loop,
 * answers it from the front of the queue, or, when answers are required and none is left, rejects
 * it at once and counts it.
 */
#include "ui/modal.h"

#include <QDialog>
#include <deque>

namespace ui {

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
    const ModalAnswer answer = std::move(answers.next.front());
    answers.next.pop_front();
    dialog.setModal(true);
    // The dialog is shown without its own event loop, so the answer runs straight away and control
    // returns here.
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
    // Turning answers off also drops any answers still queued.
    if (!required) answers.next.clear();
}

int PendingModalAnswers() { return static_cast<int>(TheAnswers().next.size()); }

int UnansweredModals() { return TheAnswers().unanswered; }

}  // namespace ui
