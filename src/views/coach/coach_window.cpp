/*
 * Shows the coach's rows in a modal dialog: a summary or the empty hint, a table of costly pairs,
 * a list of recommended sections, and the chosen section's key text with the weak pairs in bold
 * red. Choosing a section row enables the practise button, which passes the section's chapter and
 * section to the caller's callback and accepts the dialog. ShowCoach builds the model and rows and
 * runs the window through ExecModal.
 */
#include "views/coach/coach_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "widgets/modal.h"
#include "views/results_common/results_common_rows.h"

namespace views {

QString MarkedKeyHtml(const CoachSectionRow& row) {
    QString html;
    int at = 0;
    // Relies on the marks being in order and not overlapping: the text between the previous mark's
    // end and this mark's start is escaped plainly, then the mark itself is wrapped.
    for (const MarkedSpan& m : row.Marks) {
        html += row.KeyText.mid(at, m.Start - at).toHtmlEscaped();
        html += QStringLiteral("<b style=\"color:#c00000\">") +
                row.KeyText.mid(m.Start, m.Length).toHtmlEscaped() + QStringLiteral("</b>");
        at = m.Start + m.Length;
    }
    html += row.KeyText.mid(at).toHtmlEscaped();
    return html;
}

CoachWindow::CoachWindow(corpus::InputMode mode, CoachRows rows,
                         std::function<void(int, int)> practise, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), onPractise_(std::move(practise)) {
    setObjectName(QStringLiteral("frmCoach"));
    setWindowTitle(QStringLiteral("苦手克服 － %1").arg(ModeTitle(mode)));
    setModal(true);
    setSizeGripEnabled(true);
    resize(760, 620);

    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(rows_.Empty ? CoachEmptyHint() : rows_.Summary, this);
    summary->setObjectName(QStringLiteral("lblSummary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);
    // The builders run before the connect and the selection below, because ShowSection uses
    // sections_, text_ and practise_.
    BuildPairList(layout);
    BuildSectionList(layout);
    BuildButtons(layout);
    connect(sections_, &QListWidget::currentRowChanged, this, &CoachWindow::ShowSection);
    practise_->setEnabled(false);
    // Selecting row 0 emits currentRowChanged through the connection above, so the first section's
    // text appears and the button is enabled. With no sections, the button stays disabled.
    if (!rows_.Sections.empty()) sections_->setCurrentRow(0);
}

// The costliest key pairs with their counts, median, cost and trend.
void CoachWindow::BuildPairList(QVBoxLayout* layout) {
    layout->addWidget(new QLabel(
        QStringLiteral("時間のかかるキーの組み合わせ（前のキー → キー、1 回あたりの損失の大きい順）"),
        this));
    pairs_ = new QTreeWidget(this);
    pairs_->setObjectName(QStringLiteral("lstCoachPairs"));
    pairs_->setRootIsDecorated(false);
    pairs_->setHeaderLabels({QStringLiteral("連続キー"), QStringLiteral("回数"),
                             QStringLiteral("ミス"), QStringLiteral("中央値"),
                             QStringLiteral("損失 / 回"), QStringLiteral("傾向（以前 → 最近7日）")});
    for (const CoachPairRow& r : rows_.Pairs) {
        auto* item = new QTreeWidgetItem(
            pairs_, QStringList{r.Pair, r.Count, r.Misses, r.Median, r.Cost, r.Trend});
        // Columns 1 to 4 hold numbers and are right-aligned; the pair and trend columns keep the
        // default alignment.
        for (int c = 1; c < 5; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    pairs_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretch of 3 here against 2 for the section area gives the pair table the larger share of
    // the height.
    layout->addWidget(pairs_, 3);
}

// The recommended sections and the chosen one's text with its costly keys marked.
void CoachWindow::BuildSectionList(QVBoxLayout* layout) {
    layout->addWidget(new QLabel(QStringLiteral("おすすめの段落（1 回の練習で短縮できる時間）"), this));
    auto* lower = new QHBoxLayout;
    sections_ = new QListWidget(this);
    sections_->setObjectName(QStringLiteral("lstCoachSections"));
    for (const CoachSectionRow& r : rows_.Sections) sections_->addItem(r.Forecast);
    lower->addWidget(sections_, 2);
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("txtCoachSection"));
    lower->addWidget(text_, 3);
    layout->addLayout(lower, 2);
}

// この段落を練習する hands the chosen section to the caller and closes; 閉じる closes.
void CoachWindow::BuildButtons(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    practise_ = new QPushButton(QStringLiteral("この段落を練習する(&P)"), this);
    practise_->setObjectName(QStringLiteral("cmdPractise"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    buttons->addWidget(practise_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(practise_, &QPushButton::clicked, this, [this] {
        const int row = sections_->currentRow();
        // Guards against having no current row, which currentRow reports as -1.
        if (row < 0 || row >= static_cast<int>(rows_.Sections.size())) return;
        const CoachSectionRow& s = rows_.Sections[static_cast<size_t>(row)];
        // The callback runs before accept; with a null callback the dialog is simply accepted.
        if (onPractise_) onPractise_(s.Chapter, s.Section);
        accept();
    });
}

void CoachWindow::ShowSection(int row) {
    const bool valid = row >= 0 && row < static_cast<int>(rows_.Sections.size());
    practise_->setEnabled(valid);
    // Without a valid row, the text is cleared and the button is disabled.
    text_->setHtml(valid ? MarkedKeyHtml(rows_.Sections[static_cast<size_t>(row)]) : QString());
}

void ShowCoach(QWidget* mainWindow, const coach::PracticeLog* log, corpus::InputMode mode,
               const corpus::RomajiSpelling& spelling, std::function<void(int, int)> practise) {
    coach::CoachModel model;
    model.Mode = mode;
    // A null log leaves a default model that carries only the mode.
    if (log != nullptr) model = coach::BuildCoachModel(*log, mode, spelling);
    CoachWindow window(mode, BuildCoachRows(model, spelling), std::move(practise), mainWindow);
    widgets::ExecModal(window);
}

}  // namespace views
