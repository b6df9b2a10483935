/*
 * Builds a fixed-size modal warning with a centred message label and a default OK button, coloured
 * from the given scheme and placed over the main window. Message reads the text back from the
 * label, so a caller can check what the dialog shows.
 */
#include "ui/main_window/miss_limit_warning.h"

#include <QLabel>
#include <QPushButton>

#include "platform/program_name.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts.h"
#include "widgets/scheme_colours.h"
#include "widgets/twips.h"

namespace ui {

using widgets::Px;
using widgets::TwipsRect;

MissLimitWarning::MissLimitWarning(const QString& message, int topOffsetTwips, QWidget* mainWindow,
                                   const settings::ColourScheme& scheme)
    : QDialog(mainWindow) {
    widgets::MakeFixedDialog(this, QStringLiteral("frmKeikoku"), platform::kProgramCaption,
                             QSize(Px(4800), Px(1500)));

    label1_ = widgets::AddLabel(this, QStringLiteral("Label1"), message,
                                TwipsRect(240, 240, 4320, 390), Qt::AlignCenter);
    label1_->setFont(widgets::FontOf(platform::kPGothicFont, 9.75));
    // A scheme that keeps the desktop palette gets neither the scheme palette nor the focus frame,
    // but the label still takes the scheme's warning colour below.
    if (!scheme.KeepsDesktopPalette) {
        widgets::ApplySchemePalette(this, scheme);
        widgets::FocusFrame::Set(this, widgets::ToColor(scheme.Focus));
    }
    widgets::SetTextColour(label1_, widgets::ToColor(scheme.Warning));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(TwipsRect(1860, 840, 1080, 375));
    // As the default button, OK is the one Enter presses, and a click accepts the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    widgets::PlaceOver(this, mainWindow, QPoint(0, Px(topOffsetTwips)), widgets::Across::Centred);
    ok->setFocus();
}

QString MissLimitWarning::Message() const { return label1_->text(); }

}  // namespace ui
