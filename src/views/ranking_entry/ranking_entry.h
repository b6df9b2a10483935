#pragma once

// The ranking entry windows: FormSoufu (the entry name, the preview of the summary and the links
// to the ranking site), frmMsg (not all twelve whole-chapter records yet) and frmCopyOK (the
// summary is on the clipboard). The summary itself comes from ranking/entry_summary.h.

#include <QDialog>
#include <QLabel>
#include <QString>
#include <vector>

#include "corpus/corpus.h"
#include "ranking/entry_summary.h"
#include "settings/settings_file.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace views {

// A link of FormSoufu: blue and underlined, white on blue while the pointer moves over it or
// it has the keyboard focus, with the pointing-hand pointer and the tooltip " クリック！". It
// is in the Tab order; Enter or Space clicks it.
class EntryLink : public QLabel {
    Q_OBJECT

 public:
    EntryLink(const QString& objectName, const QString& text, QWidget* parent);
    void SetHovered(bool hovered);
    bool Hovered() const { return hovered_; }

 signals:
    void clicked();
    void hovered();  // the pointer moves over the link

 protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

 private:
    void ShowState();

    bool hovered_ = true;
};

// FormSoufu "名前と記録のエントリー". Accepted when the registration or the user-check link was
// clicked with a name (the clipboard has been cleared then); rejected by ｷｬﾝｾﾙ or Esc.
class FormSoufu : public QDialog {
    Q_OBJECT

 public:
    enum class Page { None, Registration, UserCheck };

    // Previews the summary of `figures` (from the best records of the mode) with `entryName`.
    // Placed at the left edge of `mainWindow`, 50 pixels below its top.
    FormSoufu(ranking::EntryFigures figures, const QString& entryName,
              QWidget* mainWindow = nullptr);

    const ranking::EntryFigures& Figures() const { return figures_; }
    // After acceptance: the name as typed and the page whose link was clicked.
    QString EnteredName() const;
    Page ChosenPage() const { return page_; }

 protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

 private:
    // The links that take part in the Tab order ahead of the others.
    struct SiteLinks {
        EntryLink* registration = nullptr;
        EntryLink* userCheck = nullptr;
        EntryLink* contact = nullptr;
    };
    void BuildNameAndPreview(const QString& entryName);
    void BuildRelatedLinks();
    SiteLinks BuildSiteLinks();
    void BuildCancel();
    void SetTabOrder(const SiteLinks& site);
    void LinkClicked(Page page);
    void HoverLink(const EntryLink* link);
    EntryLink* AddLink(QWidget* parent, const QString& name, const QString& text, QRect rect);
    void WatchMouse(QWidget* widget);

    ranking::EntryFigures figures_;
    QLineEdit* text2_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    std::vector<EntryLink*> links_;
    Page page_ = Page::None;
};

// frmMsg and frmCopyOK: a caption, a text and "OK", modal, centred horizontally on the main
// window and 102 pixels below its top.
void ShowEntryNotice(QWidget* mainWindow, const QString& objectName, const QString& caption,
                     const QString& text);

// F9 "記録を送付してエントリーする": frmMsg unless every chapter of `mode` has a best whole-chapter
// time; otherwise FormSoufu, and after a link click the name goes to `settings.EntryName`, the
// summary to the clipboard, frmCopyOK is shown, then the clicked page opens in the browser.
void ShowRankingEntry(QWidget* mainWindow, const QString& programFolder,
                      settings::SettingsFile& settings, corpus::InputMode mode);

// F8 "ネットランキングに接続": the ranking site's top page in the browser (a message over
// `mainWindow` when the desktop has no browser).
void ConnectRanking(QWidget* mainWindow = nullptr);

}  // namespace views
