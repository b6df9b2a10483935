/*
 * Runs the web-ranking entry. ShowRankingEntry first requires every whole-chapter record of the
 * mode, then shows FormSoufu with the computed figures and the saved name. After acceptance it
 * stores the name, copies the summary to the clipboard, shows a notice and opens the chosen site
 * page. FormSoufu builds its controls in a fixed order and keeps each EntryLink in links_ for
 * hover and Tab handling. EntryLink is a focusable label emitting clicked and hovered. The form's
 * mouse filter unlights the links when the pointer moves over anything else.
 */
#include "views/ranking_entry/ranking_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <iterator>
#include <utility>

#include "platform/font_names.h"
#include "platform/gui/desktop_services.h"
#include "platform/program_name.h"
#include "ranking/ranking_site.h"
#include "records/best_records.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/desktop_open.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"

namespace views {

namespace {

// The client area of the 656 × 311 window with its fixed border (3 pixels) and caption.
constexpr int kClientWidth = 650;
constexpr int kClientHeight = 283;
constexpr int kNoticeTop = 102;  // frmMsg, frmCopyOK: pixels below the main window's top
constexpr int kEntryTop = 50;    // FormSoufu
// Used both as the field's length limit and to cut the saved name, so a longer stored name shows
// as its first 15 characters.
constexpr int kNameMaxLength = 15;

using platform::kGothicFont;
using platform::kPGothicFont;
using widgets::FontOf;

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect rect) {
    QLabel* label = widgets::AddLabel(parent, name, text, rect);
    label->setFont(FontOf(kPGothicFont, 9));
    return label;
}

QString ConditionsText() {
    return QStringLiteral(
        "■ウェブランキング参加の条件\n"
        "　入力モード（ローマ字・かな・英語）ごとのランキングです。その入力モードの\n"
        "「通し練習」12モード（前文、第１章～第１１章）をすべて打ち切れば参加できます。\n"
        "かな入力の記録はローマ字換算のスピードで掲載されます。");
}

}  // namespace

// ---- EntryLink -------------------------------------------------------------------------------

EntryLink::EntryLink(const QString& objectName, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(objectName);
    QFont f = FontOf(kPGothicFont, 9);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral(" クリック！"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // hovered_ starts true, so this call is not skipped and paints the initial unlit blue state.
    SetHovered(false);
}

void EntryLink::SetHovered(bool hovered) {
    // Skips the repaint when nothing changes, since HoverLink calls this for every link on each
    // mouse move.
    if (hovered == hovered_) return;
    hovered_ = hovered;
    ShowState();
}

void EntryLink::ShowState() {
    // The white of a hovered link stands on the link's blue, readable on any window colour.
    const bool lit = hovered_ || hasFocus();
    widgets::SetTextColour(this, lit ? QColor(Qt::white) : widgets::kBlue);
    QPalette p = palette();
    p.setColor(QPalette::Window, widgets::kBlue);
    setPalette(p);
    setAutoFillBackground(lit);
}

void EntryLink::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Accepted so the key goes no further up to the dialog.
            event->accept();
            emit clicked();
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

void EntryLink::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    ShowState();
}

void EntryLink::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    ShowState();
}

void EntryLink::mouseMoveEvent(QMouseEvent* event) {
    // Taken here, so that the frame below does not see the move as one over the background.
    event->accept();
    emit hovered();
}

void EntryLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A click counts only when the button is released inside the link, so pressing and then
    // dragging off cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}

// ---- FormSoufu -------------------------------------------------------------------------------

FormSoufu::FormSoufu(ranking::EntryFigures figures, const QString& entryName, QWidget* mainWindow)
    : QDialog(mainWindow), figures_(std::move(figures)) {
    widgets::MakeFixedDialog(this, QStringLiteral("FormSoufu"),
                             QStringLiteral("名前と記録のエントリー"),
                             QSize(kClientWidth, kClientHeight));
    // The dialog itself is watched so that moves over its background unlight the links.
    WatchMouse(this);
    BuildNameAndPreview(entryName);
    BuildRelatedLinks();
    const SiteLinks site = BuildSiteLinks();
    BuildCancel();
    // Setting the Tab order needs every link to exist, so it runs after all the Build calls.
    SetTabOrder(site);
    widgets::PlaceOver(this, mainWindow, QPoint(0, kEntryTop));
    text2_->setFocus();
}

// The conditions, the name field and the preview of the summary sent with that name.
void FormSoufu::BuildNameAndPreview(const QString& entryName) {
    auto* conditions =
        MakeLabel(this, QStringLiteral("lblJouken"), ConditionsText(), QRect(8, 4, 440, 62));
    conditions->setWordWrap(true);
    conditions->setFont(FontOf(kPGothicFont, 8));

    MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("掲載名（ハンドル名）："),
              QRect(8, 72, 130, 20));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setGeometry(140, 70, 200, 22);
    text2_->setMaxLength(kNameMaxLength);
    text2_->setFont(FontOf(kGothicFont, 10));
    text2_->setText(entryName.left(kNameMaxLength));

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(8, 96, 440, 118);
    text1_->setReadOnly(true);
    text1_->setFont(FontOf(kGothicFont, 9));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The preview uses the name as passed in. ShowRankingEntry builds the clipboard text again
    // from the name as finally typed.
    QString preview = ranking::BuildEntrySummary(figures_, entryName).PreviewText();
    // CRLF line ends become LF before the text goes into the plain-text editor.
    preview.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text1_->setPlainText(preview);
}

// Frame2: the related pages, each opened in the browser.
void FormSoufu::BuildRelatedLinks() {
    auto* frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFrameShape(QFrame::Box);
    frame2->setGeometry(456, 4, 186, 176);
    WatchMouse(frame2);
    MakeLabel(frame2, QStringLiteral("Label5"), QStringLiteral("■関連リンク"),
              QRect(8, 6, 170, 18));
    struct Related {
        const char* name;
        QString text;
        QString page;
    };
    const Related related[] = {
        {"lnkRomaji", QStringLiteral("ローマ字入力ランキング"), ranking::kRomajiRankingPage},
        {"lnkKana", QStringLiteral("かな入力ランキング"), ranking::kKanaRankingPage},
        {"lnkEnglish", QStringLiteral("英語入力ランキング"), ranking::kEnglishRankingPage},
        {"lnkTop", QStringLiteral("ランキングのトップページ"), ranking::kTopPage},
        {"lnkDownload", QStringLiteral("ホシカゼ憲法のダウンロード"), ranking::kDownloadPage},
    };
    // Links stand 26 pixels apart: five of them at y = 32, 58, 84, 110 and 136. The last ends at
    // 154, inside the 176-pixel frame.
    int y = 32;
    for (const Related& r : related) {
        EntryLink* link = AddLink(frame2, QLatin1String(r.name), r.text, QRect(14, y, 166, 18));
        // Each lambda captures its own copy of the page, since r refers into a local array that
        // ends with this function.
        const QString page = r.page;
        connect(link, &EntryLink::clicked, this,
                [this, page] { widgets::OpenOrTell(this, QUrl(page)); });
        y += 26;
    }
}

// Frame1: registration and user check (the two links that send the entry) and the contact.
FormSoufu::SiteLinks FormSoufu::BuildSiteLinks() {
    auto* frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setFrameShape(QFrame::Box);
    frame1->setGeometry(8, 218, 634, 62);
    WatchMouse(frame1);
    SiteLinks site;
    MakeLabel(frame1, QStringLiteral("Label2"), QStringLiteral("■登録："), QRect(6, 4, 50, 18));
    // The link's text is the registration page address itself.
    site.registration = AddLink(frame1, QStringLiteral("lnkEntry"), ranking::kRegistrationPage,
                                QRect(58, 4, 470, 18));
    connect(site.registration, &EntryLink::clicked, this,
            [this] { LinkClicked(Page::Registration); });
    MakeLabel(frame1, QStringLiteral("Label3"), QStringLiteral("■認証："), QRect(6, 22, 50, 18));
    site.userCheck = AddLink(frame1, QStringLiteral("lnkLogin"), ranking::kUserCheckPage,
                             QRect(58, 22, 470, 18));
    connect(site.userCheck, &EntryLink::clicked, this, [this] { LinkClicked(Page::UserCheck); });
    MakeLabel(frame1, QStringLiteral("Label4"),
              QStringLiteral("■掲載名（ＨＮ）を変更する場合は、その旨を連絡ください。"),
              QRect(6, 40, 330, 18));
    site.contact = AddLink(frame1, QStringLiteral("lnkMail"), ranking::kContactAddress,
                           QRect(338, 40, 290, 18));
    connect(site.contact, &EntryLink::clicked, this, [this] {
        widgets::OpenOrTell(this, QUrl(QStringLiteral("mailto:") + ranking::kContactAddress));
    });
    return site;
}

void FormSoufu::BuildCancel() {
    command1_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(560, 186, 82, 28);
    command1_->setAutoDefault(false);  // Enter in the name field does not cancel
    connect(command1_, &QPushButton::clicked, this, &QDialog::reject);
}

// Tab goes from the name to the two links that send the entry, then on to the rest.
void FormSoufu::SetTabOrder(const SiteLinks& site) {
    QWidget* order[] = {text2_, site.registration, site.userCheck, command1_, site.contact};
    // Chains the name field, registration, user check, Cancel and contact.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    // The remaining links are appended after contact in creation order, which gives the five
    // related links. The last slot of order tracks the end of the chain.
    for (EntryLink* link : links_) {
        if (link != site.registration && link != site.userCheck && link != site.contact) {
            setTabOrder(order[std::size(order) - 1], link);
            order[std::size(order) - 1] = link;
        }
    }
}

QString FormSoufu::EnteredName() const { return text2_->text(); }

EntryLink* FormSoufu::AddLink(QWidget* parent, const QString& name, const QString& text,
                              QRect rect) {
    auto* link = new EntryLink(name, text, parent);
    link->setGeometry(rect);
    // adjustSize shrinks the link to its text, so the hover and click area is the text rather than
    // the whole rect.
    link->adjustSize();
    // A hovered link reports to the form, which lights that link and unlights all others.
    connect(link, &EntryLink::hovered, this, [this, link] { HoverLink(link); });
    links_.push_back(link);
    return link;
}

void FormSoufu::WatchMouse(QWidget* widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void FormSoufu::HoverLink(const EntryLink* hovered) {
    for (EntryLink* link : links_) link->SetHovered(link == hovered);
}

bool FormSoufu::eventFilter(QObject* watched, QEvent* event) {
    // Over the window or one of its frames all links turn blue again.
    if (event->type() == QEvent::MouseMove) HoverLink(nullptr);
    return QDialog::eventFilter(watched, event);
}

void FormSoufu::LinkClicked(Page page) {
    // A blank or spaces-only name refuses the click. The field is emptied and focused, a message
    // is shown, and the dialog stays open.
    if (text2_->text().trimmed().isEmpty()) {
        text2_->clear();
        text2_->setFocus();
        widgets::ShowMessage(this, QStringLiteral("掲載名を入力してください。"));
        return;
    }
    page_ = page;
    // The clipboard is emptied on acceptance. ShowRankingEntry puts the new summary there after
    // the form closes.
    QGuiApplication::clipboard()->clear();
    accept();
}

// ---- Notices and the menu items -----------------------------------------------------------------

void ShowEntryNotice(QWidget* mainWindow, const QString& objectName, const QString& caption,
                     const QString& text) {
    // A stack dialog built per call, existing only while ExecModal runs.
    QDialog notice(mainWindow);
    widgets::MakeFixedDialog(&notice, objectName, caption, QSize(420, 112));
    auto* label = MakeLabel(&notice, QStringLiteral("Label1"), text, QRect(16, 12, 388, 56));
    label->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), &notice);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(170, 76, 80, 26);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &notice, &QDialog::accept);
    widgets::PlaceOver(&notice, mainWindow, QPoint(0, kNoticeTop), widgets::Across::Centred);
    ok->setFocus();
    widgets::ExecModal(notice);
}

void ShowRankingEntry(QWidget* mainWindow, const QString& programFolder,
                      settings::SettingsFile& settings, corpus::InputMode mode) {
    // Without all twelve whole-chapter records, only frmMsg is shown.
    if (!ranking::HasAllChapterRecords(programFolder, mode)) {
        ShowEntryNotice(mainWindow, QStringLiteral("frmMsg"), platform::kProgramCaption,
                        QStringLiteral("ウェブランキングに参加するには「通し練習」12モードすべて"
                                       "打ち切る（記録を出す）必要があります。"));
        return;
    }
    FormSoufu::Page page = FormSoufu::Page::None;
    QString summary;
    {
        FormSoufu form(ranking::ComputeEntryFigures(records::LoadBestRecords(programFolder, mode)),
                       settings.EntryName, mainWindow);
        // Cancel or Esc returns here and leaves settings.EntryName unchanged.
        if (widgets::ExecModal(form) != QDialog::Accepted) return;
        settings.EntryName = form.EnteredName();
        page = form.ChosenPage();
        // Built from the figures the form previewed and the name as finally typed.
        summary = ranking::BuildEntrySummary(form.Figures(), settings.EntryName).ClipboardText();
    }
    QGuiApplication::clipboard()->setText(summary);
    ShowEntryNotice(
        mainWindow, QStringLiteral("frmCopyOK"), QStringLiteral("記録をお待ちしています"),
        QStringLiteral("記録がクリップボードにコピーされました。「ユーザー認証」を行った"
                       "後、所定のエリアに記録を貼り付けて送信してください。"));
    // Registration opens its own page; any other choice opens the user-check page.
    widgets::OpenOrTell(mainWindow,
                        QUrl(page == FormSoufu::Page::Registration ? ranking::kRegistrationPage
                                                                   : ranking::kUserCheckPage));
}

void ConnectRanking(QWidget* mainWindow) {
    widgets::OpenOrTell(mainWindow, QUrl(ranking::kTopPage));
}

}  // namespace views
