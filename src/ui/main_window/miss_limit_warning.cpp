#include "ui/main_window/miss_limit_warning.h"

#include <QLabel>
#include <QPushButton>

#include "platform/font_names.h"
#include "ui/twips.h"

namespace ui {

MissLimitWarning::MissLimitWarning(const QString& message, int topOffsetTwips, QWidget* mainWindow)
    : QDialog(mainWindow) {
    setObjectName(QStringLiteral("frmKeikoku"));
    setWindowTitle(QStringLiteral("ホシカゼ憲法"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(Px(4800), Px(1500));
    setModal(true);

    label1_ = new QLabel(message, this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(TwipsRect(240, 240, 4320, 390));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setTextFormat(Qt::PlainText);
    QFont font(platform::kPGothicFont);
    font.setPointSizeF(9.75);
    label1_->setFont(font);
    QPalette p = label1_->palette();
    p.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    label1_->setPalette(p);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(TwipsRect(1860, 840, 1080, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    if (mainWindow != nullptr) {
        const QRect main = mainWindow->frameGeometry();
        move(main.left() + main.width() / 2 - frameGeometry().width() / 2,
             main.top() + Px(topOffsetTwips));
    }
    ok->setFocus();
}

QString MissLimitWarning::Message() const { return label1_->text(); }

}  // namespace ui
