#pragma once

// 苦手克服: the key pairs that cost the typist the most time in the current input mode, and the
// sections that train them, with a button that sets the main window up to practise one. Modal;
// computes the coach's model from the practice log when it opens and writes nothing.

#include <QDialog>
#include <functional>

#include "coach/practice_log.h"
#include "views/coach/coach_rows.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QVBoxLayout;

namespace views {

class CoachWindow : public QDialog {
    Q_OBJECT

 public:
    // `practise` is called with the chosen section's chapter and section when the user asks to
    // practise it; the window then closes.
    CoachWindow(corpus::InputMode mode, CoachRows rows,
                std::function<void(int chapter, int section)> practise,
                QWidget* parent = nullptr);

    const CoachRows& Rows() const { return rows_; }
    QTreeWidget* PairList() const { return pairs_; }
    QListWidget* SectionList() const { return sections_; }
    QTextBrowser* SectionText() const { return text_; }
    QPushButton* PractiseButton() const { return practise_; }

 private:
    void BuildPairList(QVBoxLayout* layout);
    void BuildSectionList(QVBoxLayout* layout);
    void BuildButtons(QVBoxLayout* layout);
    void ShowSection(int row);

    CoachRows rows_;
    std::function<void(int, int)> onPractise_;
    QTreeWidget* pairs_ = nullptr;
    QListWidget* sections_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QPushButton* practise_ = nullptr;
};

// The key text of a section row as HTML, its weak pairs marked.
QString MarkedKeyHtml(const CoachSectionRow& row);

// Builds the model of `mode` from `log` (none: an empty one) and shows the window modally.
void ShowCoach(QWidget* mainWindow, const coach::PracticeLog* log, corpus::InputMode mode,
               const corpus::RomajiSpelling& spelling,
               std::function<void(int chapter, int section)> practise);

}  // namespace views
