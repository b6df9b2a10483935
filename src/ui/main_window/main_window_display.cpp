// The main window's display options: colour scheme, underlined misses and the miss sound.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>

#include "platform/gui/miss_sound.h"
#include "widgets/cell_grid.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"
#include "views/record_detail/record_detail.h"
#include "widgets/twips.h"
#include "widgets/colours.h"
#include "widgets/focus_frame.h"
#include "widgets/scheme_colours.h"

namespace ui {

using widgets::ToColor;
using widgets::CellGrid;
using widgets::ApplySchemePalette;
using widgets::SetRoleColour;

// Must run after mnuRace_ exists, since the 表示設定 item is inserted just before it in the option
// menu. The hook is read when the item is triggered, so it can be set or replaced after this call.
void MainWindow::SetUpDisplayOptions() {
    sound_ = new platform::MissSound(this);
    mnuDisplay_ = new QAction(QStringLiteral("表示設定(&D)..."), m_.mnuOption);
    mnuDisplay_->setObjectName(QStringLiteral("mnuDisplay"));
    m_.mnuOption->insertAction(mnuRace_, mnuDisplay_);
    connect(mnuDisplay_, &QAction::triggered, this, [this] {
        if (hooks_.ShowDisplayDialog) hooks_.ShowDisplayDialog(*this);
    });
}

// The text is rescaled only when the size percentage differs, and the window is then refitted. The
// underline colour is applied on every call. The palette work below runs only when SchemeOf
// returns a different scheme object, compared by address.
void MainWindow::ApplyDisplayOptions(const settings::DisplayOptions& options) {
    // The old scheme is kept so that best-time rows painted in its miss colour can be recognised
    // below.
    const settings::ColourScheme& before = *scheme_;
    display_ = options;
    if (options.TextSize != scaler_.Percent()) {
        scaler_.Apply(c_.central, options.TextSize);
        FitToGrownClient();
    }
    scheme_ = &settings::SchemeOf(options.Scheme);
    sound_->SetVolume(options.MissVolume);
    // When underlines are off the grids get an invalid QColor.
    const QColor underline = options.UnderlineMisses ? ToColor(scheme_->Miss) : QColor();
    for (CellGrid* grid : {c_.lblKana, c_.lblNext, c_.Picture1})
        grid->SetUnderlineColour(underline);
    if (scheme_ == &before) return;

    ApplySchemePalette(this, *scheme_);
    // A scheme that keeps the desktop palette gives the focus frame an invalid colour.
    widgets::FocusFrame::Set(this, scheme_->KeepsDesktopPalette ? QColor() : ToColor(scheme_->Focus));
    SetRoleColour(c_.Label19, QPalette::Window, scheme_->ReadyPanel);
    SetRoleColour(c_.Picture1, QPalette::Window, scheme_->LowerLine);
    SetRoleColour(c_.Label17, QPalette::Window, scheme_->Progress);
    const QColor text = ToColor(scheme_->Text);
    for (int i = 0; i < c_.lblNext->Count(); ++i) c_.lblNext->SetColour(i, text);
    // A best-time row marked by a rank-in keeps its mark in the new colours.
    for (int i = 0; i < MainWindowControls::kBestRows; ++i) {
        for (QLabel* label : {c_.Label14[i], c_.Label16[i]}) {
            const bool marked =
                label->palette().color(QPalette::WindowText) == ToColor(before.Miss);
            widgets::SetTextColour(label, marked ? widgets::ToColor(scheme_->Miss) : text);
        }
    }
    // Redraws the practice lines and status from the controller in the new colours.
    RenderAll();
}

void MainWindow::Regrow() { scaler_.Refresh(c_.central); }

// The size limits are lifted first so adjustSize can both grow and shrink the window, which is
// then fixed at its new hint. The window is moved back onto the screen's available area only when
// it is visible and on a screen.
void MainWindow::FitToGrownClient() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(sizeHint());
    if (!isVisible() || screen() == nullptr) return;
    move(settings::KeepOnScreen(frameGeometry(), screen()->availableGeometry()));
}

std::vector<settings::TextSizeChoice> MainWindow::TextSizes() const {
    using widgets::Px;
    // Falls back to the primary screen, and returns no choices when there is no screen at all.
    const QScreen* s = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (s == nullptr) return {};
    // What does not grow: this window's frame, title and menu bar around its client area; the
    // record detail's frame and title.
    const QSize frame = frameGeometry().size();
    // Each entry pairs a window's design client size with what does not grow. For the practice
    // window that is the frame minus the central widget (frame, title and menu bar). For the
    // record detail it is the frame minus this window's size (frame and title only).
    const std::vector<settings::GrowingWindow> windows = {
        {QStringLiteral("練習画面"), QSize(Px(kClientWidthTwips), Px(kClientHeightTwips)),
         frame - c_.central->size()},
        {QStringLiteral("記録詳細"),
         QSize(Px(views::RecordDetailWindow::kWidthTwips),
               Px(views::RecordDetailWindow::kHeightTwips)),
         frame - size()},
    };
    return settings::TextSizeChoices(windows, s->availableGeometry().size());
}

// Writes to the program folder; on failure the message names the file, then gives the write's
// error text.
void MainWindow::SaveDisplayOptions() {
    const platform::WriteResult r =
        settings::SaveDisplayOptions(platform::DiskFiles(), ProgramFolder(), display_);
    if (!r.ok) {
        ShowMessage(settings::kDisplayOptionsFileName +
                    QStringLiteral("を保存できませんでした。\n") + r.error);
    }
}

// Plays at the volume ApplyDisplayOptions last set, whichever sound menu item is ticked.
void MainWindow::TryMissSound() { sound_->Play(); }

}  // namespace ui
