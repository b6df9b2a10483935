#pragma once

#include <QDialog>

#include "settings/display_options.h"

class QLabel;

namespace ui {

// frmKeikoku: the modal warning shown when the miss-rate limit stopped a run. The message
// label is Label1, the button Command1.
class MissLimitWarning : public QDialog {
    Q_OBJECT

 public:
    // Placed centred over `mainWindow`, `topOffsetTwips` below its top, in the main window's
    // colour scheme.
    MissLimitWarning(
        const QString& message, int topOffsetTwips, QWidget* mainWindow,
        const settings::ColourScheme& scheme = settings::SchemeOf(settings::ColourSchemeId::Standard));

    QString Message() const;

 private:
    QLabel* label1_ = nullptr;
};

}  // namespace ui
