/*
 * Builds the weak-keys dialog. ShowWeakKeys gathers per-key typing counts for one input mode, from
 * a practice log or from the stored runs, and hands them to WeakKeysWindow. The window regroups
 * the counts per key cap with CountsByCap for KeyboardMap, and fills two ranked lists from
 * MostMissedKeys and MostMissedPairs. KeyboardMap lays out every cap of JisKeyboard on one shared
 * unit scale. Painting, tooltip hit-testing and colouring all go through CapRect and use the same
 * cap index into both the keyboard table and caps_.
 */
#include "views/weak_keys/weak_keys_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "coach/run_logging.h"
#include "progress/record_store.h"
#include "views/results_common/results_common_rows.h"
#include "widgets/modal.h"

namespace views {

using corpus::InputMode;
using namespace progress;

namespace {

// ColorOf scales the red by rate / kFullRedRate, capped at 1, so a miss rate of 0.1 paints halfway
// between pale and red.
constexpr double kFullRedRate = 0.2;  // a key missed at one attempt in five is fully red

// The miss rate as a percentage with one decimal: a MissRate of 0.1234 gives "12.3%".
QString RateText(const KeyCount& c) {
    return QStringLiteral("%1%").arg(c.MissRate() * 100.0, 0, 'f', 1);
}

// One tooltip line under a cap: the key's label, its typed and missed counts, and the rate.
QString CountLine(const QString& key, const KeyCount& c) {
    return QStringLiteral("%1: 打鍵 %2 / ミス %3 (%4)")
        .arg(KeyLabel(key))
        .arg(c.Typed)
        .arg(c.Missed)
        .arg(RateText(c));
}

// A four-column list (key, misses, attempts, rate) with no tree decoration and no selection, each
// column sized to its contents; it has no parent until the caller adds it to a layout.
QTreeWidget* MakeList(const char* name, const QString& keyHeader) {
    auto* list = new QTreeWidget;
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(
        {keyHeader, QStringLiteral("ミス"), QStringLiteral("打鍵"), QStringLiteral("ミス率")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    return list;
}

// Adds one row per ranked entry, in the order given. The attempts column is Typed plus Missed, and
// the three number columns are right-aligned. With pairs, the key cell reads "previous → key".
void FillList(QTreeWidget* list, const std::vector<RankedKey>& ranked, bool pairs) {
    for (const RankedKey& r : ranked) {
        const QString key =
            pairs ? KeyLabel(r.Before) + QStringLiteral(" → ") + KeyLabel(r.Key) : KeyLabel(r.Key);
        auto* item = new QTreeWidgetItem({key, QString::number(r.Count.Missed),
                                          QString::number(r.Count.Typed + r.Count.Missed),
                                          RateText(r.Count)});
        for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        list->addTopLevelItem(item);
    }
}

}  // namespace

// ---- KeyboardMap ----------------------------------------------------------------------------

KeyboardMap::KeyboardMap(InputMode mode, std::vector<CapCounts> caps, QWidget* parent)
    : QWidget(parent), mode_(mode), caps_(std::move(caps)) {
    setObjectName(QStringLiteral("keyboardMap"));
    // Expanding width together with height-for-width lets a layout give the map a height that
    // follows its width through heightForWidth.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMouseTracking(true);
}

int KeyboardMap::heightForWidth(int width) const {
    // Keeps the keyboard's proportions: the height is the width scaled by the keyboard's
    // height-to-width ratio in key units.
    return static_cast<int>(width * kKeyboardHeight / kKeyboardWidth);
}

// One unit is chosen so the whole keyboard fits the widget less one pixel on each side, using
// whichever of width and height is tighter. The keyboard is centred in the spare space, and each
// cap is inset 1.5 pixels per side so neighbouring caps show a gap.
QRectF KeyboardMap::CapRect(int cap) const {
    const KeyCap& k = JisKeyboard()[static_cast<size_t>(cap)];
    const double unit = std::min((width() - 2) / kKeyboardWidth, (height() - 2) / kKeyboardHeight);
    const double left = (width() - unit * kKeyboardWidth) / 2;
    const double top = (height() - unit * kKeyboardHeight) / 2;
    return QRectF(left + k.X * unit, top + k.Y * unit, k.W * unit, k.H * unit)
        .adjusted(1.5, 1.5, -1.5, -1.5);
}

// Linear search over every cap; the first rectangle containing the point wins. Because of the
// insets, a point in the gap between caps gives -1.
int KeyboardMap::CapAt(const QPoint& pos) const {
    for (size_t i = 0; i < JisKeyboard().size(); ++i)
        if (CapRect(static_cast<int>(i)).contains(pos)) return static_cast<int>(i);
    return -1;
}

QString KeyboardMap::ToolTipOf(int cap) const {
    // A -1 from CapAt, or any index outside caps_, gives an empty string, which event() takes as
    // "no tooltip".
    if (cap < 0 || static_cast<size_t>(cap) >= caps_.size()) return {};
    const CapCounts& c = caps_[static_cast<size_t>(cap)];
    QStringList lines;
    for (const auto& [key, count] : c.Keys) lines << CountLine(key, count);
    // The total line appears only when the cap carries more than one key, so a cap with two
    // counted keys shows three lines.
    if (c.Keys.size() > 1) lines << CountLine(QStringLiteral("計"), c.Total);
    return lines.join(u'\n');
}

// Needs a cap index that is valid in both JisKeyboard and caps_; there is no range check here.
QColor KeyboardMap::ColorOf(int cap) const {
    const KeyCap& k = JisKeyboard()[static_cast<size_t>(cap)];
    const CapCounts& c = caps_[static_cast<size_t>(cap)];
    // Code 0 caps get a fixed darker grey, decided before their counts are looked at.
    if (k.Code == 0) return QColor(205, 205, 205);
    // A cap with no attempts at all is pale grey, so an untyped key differs from one typed without
    // misses.
    if (c.Total.Typed + c.Total.Missed == 0) return QColor(235, 235, 235);
    // Each channel moves linearly from pale green (225,245,225) toward red (220,40,40). A miss
    // rate of 0.1 gives t = 0.5 and the colour (222,142,132), truncated toward zero.
    const double t = std::min(1.0, c.Total.MissRate() / kFullRedRate);
    auto mix = [t](int from, int to) { return static_cast<int>(from + (to - from) * t); };
    return QColor(mix(225, 220), mix(245, 40), mix(225, 40));
}

// Every cap is drawn in the same index order that CapAt searches: outline and fill from ColorOf
// first, then its labels.
void KeyboardMap::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const std::vector<KeyCap>& keys = JisKeyboard();
    for (size_t i = 0; i < keys.size(); ++i) {
        const KeyCap& k = keys[i];
        const QRectF r = CapRect(static_cast<int>(i));
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(ColorOf(static_cast<int>(i)));
        p.drawRoundedRect(r, 4, 4);
        p.setPen(Qt::black);
        // The cap's drawn height per key unit sets the font sizes, so labels grow and shrink with
        // the window.
        const double unit = r.height() / k.H;
        QFont font = p.font();
        // Code 0 and code 32 caps show only their plain label, small and centred, in every mode.
        if (k.Code == 0 || k.Code == 32) {
            font.setPixelSize(std::max(6, static_cast<int>(unit * 0.22)));
            p.setFont(font);
            p.drawText(r, Qt::AlignCenter, k.Plain);
            continue;
        }
        // In kana mode the roman key sits small and upper-cased at the top left, and the kana sits
        // larger in the centre. The kana is drawn smaller when its label has more than one
        // character.
        if (mode_ == InputMode::Kana) {
            font.setPixelSize(std::max(6, static_cast<int>(unit * 0.2)));
            p.setFont(font);
            p.drawText(r.adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignTop, k.Plain.toUpper());
            font.setPixelSize(
                std::max(7, static_cast<int>(unit * (k.Kana.size() > 1 ? 0.3 : 0.4))));
            p.setFont(font);
            p.drawText(r.adjusted(2, unit * 0.15, -2, -2), Qt::AlignCenter, k.Kana);
            continue;
        }
        // In other modes, a key whose plain label is a single letter shows only its shifted label,
        // centred. Any other key shows its shifted label at the top left and its plain label at
        // the bottom left.
        const bool letter = k.Plain.size() == 1 && k.Plain[0].isLetter();
        font.setPixelSize(std::max(7, static_cast<int>(unit * 0.32)));
        p.setFont(font);
        if (letter) {
            p.drawText(r, Qt::AlignCenter, k.Shifted);
        } else {
            p.drawText(r.adjusted(4, 1, -4, -1), Qt::AlignLeft | Qt::AlignTop, k.Shifted);
            p.drawText(r.adjusted(4, 1, -4, -1), Qt::AlignLeft | Qt::AlignBottom, k.Plain);
        }
    }
}

// Handles ToolTip events itself and returns true in both branches, so QWidget never shows its own
// tooltip. With no text, any tip on screen is hidden and the event is ignored.
bool KeyboardMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = ToolTipOf(CapAt(help->pos()));
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// ---- WeakKeysWindow -------------------------------------------------------------------------

WeakKeysWindow::WeakKeysWindow(InputMode mode, const WeakKeys& counts, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmWeakKeys"));
    // The title carries the mode's title, so each input mode's window is told apart.
    setWindowTitle(QStringLiteral("苦手キー － %1").arg(ModeTitle(mode)));
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    // The map gets stretch 3 and the lists below get stretch 2, so most extra height goes to the
    // keyboard.
    map_ = new KeyboardMap(mode, CountsByCap(mode, counts), this);
    layout->addWidget(map_, 3);

    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("lblHint"));
    // With no key counts, the hint says the mode has no records yet; otherwise it names how many
    // logs were counted.
    if (counts.Keys.empty()) {
        hint->setText(
            QStringLiteral(
                "%1の打鍵記録はまだありません。練習すると、ここにミスの多いキーが表示されます。")
                .arg(ModeTitle(mode)));
    } else {
        hint->setText(
            QStringLiteral(
                "%1 "
                "回の記録から。色が赤いほどミスの多いキーです（キーにマウスを置くと回数を表示）。")
                .arg(counts.Logs));
    }
    layout->addWidget(hint);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // Both list captions quote kMinRankedAttempts as the attempt threshold for the entries listed.
    left->addWidget(new QLabel(
        QStringLiteral("ミス率の高いキー（%1 打鍵以上）").arg(progress::kMinRankedAttempts), this));
    keys_ = MakeList("lstKeys", QStringLiteral("キー"));
    keys_->setAccessibleName(QStringLiteral("ミスの多いキー（キー、ミス、打鍵、ミス率）"));
    FillList(keys_, MostMissedKeys(counts), false);
    left->addWidget(keys_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("ミス率の高い連続キー（前のキー → キー、%1 打鍵以上）")
                                    .arg(progress::kMinRankedAttempts),
                                this));
    pairs_ = MakeList("lstPairs", QStringLiteral("連続キー"));
    pairs_->setAccessibleName(QStringLiteral("ミスの多い連続キー（連続キー、ミス、打鍵、ミス率）"));
    FillList(pairs_, MostMissedPairs(counts), true);
    right->addWidget(pairs_);
    lists->addLayout(left);
    lists->addLayout(right);
    layout->addLayout(lists, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Closing only accepts the dialog; nothing is written.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(800, 560);
}

// A given log is counted directly for the mode; without one, the stored runs under root are loaded
// and counted. The window lives on the stack, so it is destroyed when ShowWeakKeys returns.
void ShowWeakKeys(QWidget* mainWindow, const QString& root, const coach::PracticeLog* log,
                  InputMode mode) {
    const WeakKeys counts = log != nullptr ? coach::CountLoggedWeakKeys(*log, mode)
                                           : CountWeakKeys(mode, LoadStoredRuns(root, mode));
    WeakKeysWindow window(mode, counts, mainWindow);
    widgets::ExecModal(window);
}

}  // namespace views
