/*
 * Builds and runs the modal rank-in dialog. RankInViewOf turns the finish rank into texts, label
 * moves, a star blink and sparkles, and the constructor lays the labels out in twips on a
 * SparkleCanvas that fills the dialog. Once the dialog is shown, at most one blink timer recolours
 * both stars through NextStarColour. The sparkle timer advances SparkleTick and plots two dots per
 * tick, and the dots are never erased. Every way of closing goes through done, which stops the
 * timers first.
 */
#include "views/rank_in/rank_in_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "platform/program_name.h"
#include "widgets/colours.h"
#include "widgets/controls.h"
#include "widgets/focus_frame.h"
#include "widgets/fonts.h"
#include "widgets/modal.h"
#include "widgets/scheme_colours.h"
#include "widgets/twips.h"

namespace views {

using widgets::Px;
using widgets::TwipsRect;

namespace {

// Dialog size in twips. Px converts it to pixels both for the fixed dialog size and for the canvas
// image, so the two match.
constexpr int kWidthTwips = 3735;
constexpr int kHeightTwips = 1725;

// Turns a 16-colour palette index into a QColor. PaletteRgb masks the index to 0..15.
QColor Palette16(int index) { return QColor::fromRgb(PaletteRgb(index)); }

QFont PGothic(double points, bool bold = false) {
    return widgets::FontOf(platform::kPGothicFont, points, bold);
}

}  // namespace

// The dialog's background: the sparkle points are drawn into it and stay until it closes.
class SparkleCanvas : public QWidget {
 public:
    explicit SparkleCanvas(QWidget* parent) : QWidget(parent) {
        // The image starts fully transparent, so only plotted dots cover what lies behind the
        // canvas.
        image_ = QImage(Px(kWidthTwips), Px(kHeightTwips), QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
    }
    void Plot(int xTwips, int yTwips, const QColor& colour) {
        const int x = Px(xTwips);
        const int y = Px(yTwips);
        // Plot accepts any twips, so points outside the image are dropped. SparkleTick's points
        // stay inside it: LeftX is at least 975−180−180 = 615, RightX at most 3180, and Y at least
        // 690.
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
        image_.setPixelColor(x, y, colour);
        update(x, y, 1, 1);
    }
    QColor PixelAt(int x, int y) const { return image_.pixelColor(x, y); }

 protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, image_);
    }

 private:
    QImage image_;
};

RankInDialog::RankInDialog(int finishRank, QWidget* mainWindow,
                           const settings::ColourScheme& scheme)
    : QDialog(mainWindow), scheme_(scheme) {
    widgets::MakeFixedDialog(this, QStringLiteral("frmDialog"), platform::kProgramCaption,
                             QSize(Px(kWidthTwips), Px(kHeightTwips)));
    // A scheme that keeps the desktop palette leaves the dialog's colours and focus frame to the
    // desktop.
    if (!scheme.KeepsDesktopPalette) {
        widgets::ApplySchemePalette(this, scheme);
        widgets::FocusFrame::Set(this, widgets::ToColor(scheme.Focus));
    }

    canvas_ = new SparkleCanvas(this);
    canvas_->setObjectName(QStringLiteral("sparkleCanvas"));
    // The canvas covers the whole client area and parents every label and the button, so they
    // paint above the sparkles.
    canvas_->setGeometry(0, 0, width(), height());

    const RankInView v = RankInViewOf(finishRank);
    auto makeLabel = [this](const char* name, QRect twips, const QString& text, const QFont& font) {
        QLabel* l =
            widgets::AddLabel(canvas_, QLatin1String(name), text,
                              TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        l->setFont(font);
        return l;
    };
    // Each label's x is its design place plus the view's move. For example, rank slot 20 gets
    // lblHoshi_0 at 630+90 = 720 and Label1 at 720+360 = 1080 twips.
    hoshi_[0] = makeLabel("lblHoshi_0", QRect(630 + v.Hoshi0Move, 240, 300, 300),
                          QStringLiteral("☆"), PGothic(11.25));
    hoshi_[1] = makeLabel("lblHoshi_1", QRect(2985 + v.Hoshi1Move, 240, 300, 300),
                          QStringLiteral("☆"), PGothic(11.25));
    label3_ =
        makeLabel("Label3", QRect(960 + v.Label3Move, 240, 2100, 300), v.Label3, PGothic(11.25));
    widgets::SetTextColour(label3_, widgets::ToColor(scheme.RankTitle));
    label1_ = makeLabel("Label1", QRect(720 + v.Label1Move, 645, 570, 375), v.Label1,
                        PGothic(14.25, true));
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widgets::SetTextColour(label1_, widgets::ToColor(scheme.RankNumber));
    // Hidden for a new record, where Label2 alone carries the message.
    label1_->setVisible(v.Label1Visible);
    label2_ = makeLabel("Label2", QRect(1320 + v.Label2Move, 675, 2250, 330), v.Label2,
                        PGothic(12, v.Label2NewRecord));
    widgets::SetTextColour(label2_, widgets::ToColor(v.Label2NewRecord ? scheme.NewRecord
                                                                        : scheme.Text));
    for (QLabel* star : hoshi_) star->setVisible(v.StarsVisible);

    command1_ = new QPushButton(QStringLiteral("OK"), canvas_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(TwipsRect(1320, 1125, 1095, 375));
    command1_->setDefault(true);
    command1_->installEventFilter(this);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Timer1 and Timer2 both drive BlinkStars and differ only in interval. The view's Blink starts
    // one of them or neither.
    timer1_->setInterval(kStarBlinkMs);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(kStarBlinkFastMs);
    timer3_ = new QTimer(this);
    timer3_->setObjectName(QStringLiteral("Timer3"));
    timer3_->setInterval(kSparkleMs);
    timer3_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, &RankInDialog::BlinkStars);
    connect(timer2_, &QTimer::timeout, this, &RankInDialog::BlinkStars);
    connect(timer3_, &QTimer::timeout, this, &RankInDialog::DrawSparkles);
    if (v.Blink == StarBlink::Timer1) timer1_->start();
    if (v.Blink == StarBlink::Timer2) timer2_->start();
    if (v.Sparkles) timer3_->start();

    widgets::PlaceOver(this, mainWindow, QPoint(0, Px(1515)), widgets::Across::Centred);
    command1_->setFocus();
}

RankInDialog::~RankInDialog() = default;

bool RankInDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == command1_ &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // A Space typed out of habit after the run must not close the dialog.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) return true;
    }
    // Every other key and watched object gets normal handling, so Enter still presses the default
    // OK.
    return QDialog::eventFilter(watched, event);
}

void RankInDialog::done(int result) {
    // Stopping the timers before QDialog::done keeps BlinkStars and DrawSparkles from running on a
    // closing dialog.
    timer1_->stop();
    timer2_->stop();
    timer3_->stop();
    QDialog::done(result);
}

void RankInDialog::BlinkStars() {
    // From the starting 0, the first tick gives 15; after that the index alternates between 1 and
    // 15.
    starColour_ = NextStarColour(starColour_);
    // The desktop's light background takes every colour of the blink; a dark one would lose
    // the dark ones, so there the stars blink between the scheme's text and miss colours.
    const QColor colour = scheme_.KeepsDesktopPalette ? Palette16(starColour_)
                          : starColour_ % 2 == 0    ? widgets::ToColor(scheme_.Text)
                                                    : widgets::ToColor(scheme_.Miss);
    for (QLabel* star : hoshi_) widgets::SetTextColour(star, colour);
}

void RankInDialog::DrawSparkles() {
    // sparkle_ carries Step, Offset and Colour from tick to tick, so each call continues the rays
    // where the last one stopped.
    const SparklePoints p = SparkleTick(sparkle_);
    // The same Y is plotted at a left and a right X that move apart around the rank text.
    canvas_->Plot(p.LeftX, p.Y, Palette16(p.Colour));
    canvas_->Plot(p.RightX, p.Y, Palette16(p.Colour));
}

void ShowRankIn(int finishRank, QWidget* mainWindow, const settings::ColourScheme& scheme) {
    // The dialog lives on the stack only for the modal run.
    RankInDialog dialog(finishRank, mainWindow, scheme);
    widgets::ExecModal(dialog);
}

}  // namespace views
