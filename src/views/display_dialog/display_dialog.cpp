/*
 * Shows the display options dialog and applies each change at once. The constructor builds the
 * controls from the opening options and lays them out, and only then connects the change signals,
 * so setting the initial values triggers no apply. Every change goes through Changed, which reads
 * all four controls into a fresh options value and calls apply only when it differs from the last
 * one applied. reject restores the opening options through the same callback, and
 * ChooseDisplayOptions returns whatever the dialog holds when it closes.
 */
#include "views/display_dialog/display_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <utility>

#include "widgets/modal.h"

namespace views {

namespace {

// For example, 35 gives "35 %".
QString VolumeText(int percent) { return QStringLiteral("%1 %").arg(percent); }

}  // namespace

DisplayDialog::DisplayDialog(const settings::DisplayOptions& options, Apply apply,
                             std::function<void()> tryMissSound,
                             const std::vector<settings::TextSizeChoice>& sizes, QWidget* parent)
    : QDialog(parent), original_(options), options_(options), apply_(std::move(apply)) {
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(QStringLiteral("表示設定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls(std::move(tryMissSound), sizes);
    LayOut();
    // Connected only after BuildControls has set the opening values, so those settings never reach
    // apply.
    connect(scheme_, &QComboBox::currentIndexChanged, this, [this] {
        // Picking a scheme brings its own underline choice; the box can still change it.
        underline_->setChecked(settings::UnderlineByDefault(
            static_cast<settings::ColourSchemeId>(scheme_->currentData().toInt())));
        // If setChecked changed the box, toggled has already run Changed. This second call then
        // finds equal options and applies nothing.
        Changed();
    });
    connect(textSize_, &QComboBox::currentIndexChanged, this, &DisplayDialog::Changed);
    connect(underline_, &QCheckBox::toggled, this, &DisplayDialog::Changed);
    connect(volume_, &QSlider::valueChanged, this, &DisplayDialog::Changed);
    // Focus starts on the text size list.
    textSize_->setFocus();
}

// The text sizes (a refused one disabled, with its reason), the scheme list, the underline box
// and the volume with its figure and 試す, showing the options the dialog opened with.
void DisplayDialog::BuildControls(std::function<void()> tryMissSound,
                                  const std::vector<settings::TextSizeChoice>& sizes) {
    textSize_ = new QComboBox(this);
    textSize_->setObjectName(QStringLiteral("cboTextSize"));
    auto* sizeModel = new QStandardItemModel(textSize_);
    QStringList refused;
    // Every size in kTextSizes is listed. A size missing from `sizes` counts as fitting. If
    // `sizes` lists a percent twice, the last entry wins.
    for (int percent : settings::kTextSizes) {
        settings::TextSizeChoice choice{percent, true, QString()};
        for (const settings::TextSizeChoice& c : sizes) {
            if (c.Percent == percent) choice = c;
        }
        const QString caption = settings::TextSizeCaption(percent);
        auto* item = new QStandardItem(
            choice.Fits ? caption : caption + QStringLiteral("（画面に収まりません）"));
        // The percent is stored on the item, so Changed reads the size by value rather than by
        // list position.
        item->setData(percent, Qt::UserRole);
        if (!choice.Fits) {
            item->setEnabled(false);
            item->setToolTip(choice.Reason);
            item->setData(choice.Reason, Qt::AccessibleDescriptionRole);
            refused << caption + QStringLiteral(": ") + choice.Reason;
        }
        sizeModel->appendRow(item);
    }
    textSize_->setModel(sizeModel);
    // findData returns -1 when the opening size is not listed, leaving no entry selected. A
    // disabled size can still be the current one here.
    textSize_->setCurrentIndex(textSize_->findData(original_.TextSize, Qt::UserRole));
    textSizeNote_ = new QLabel(refused.join(u'\n'), this);
    textSizeNote_->setObjectName(QStringLiteral("lblTextSizeNote"));
    // The note is hidden when every size fits.
    textSizeNote_->setVisible(!refused.isEmpty());
    if (!refused.isEmpty()) textSize_->setAccessibleDescription(refused.join(u'\n'));

    scheme_ = new QComboBox(this);
    scheme_->setObjectName(QStringLiteral("cboScheme"));
    for (settings::ColourSchemeId id : settings::kColourSchemes) {
        scheme_->addItem(settings::SchemeCaption(id), static_cast<int>(id));
    }
    scheme_->setCurrentIndex(scheme_->findData(static_cast<int>(original_.Scheme)));

    underline_ = new QCheckBox(QStringLiteral("ミスを下線でも示す(&U)"), this);
    underline_->setObjectName(QStringLiteral("chkUnderline"));
    underline_->setChecked(original_.UnderlineMisses);

    volume_ = new QSlider(Qt::Horizontal, this);
    volume_->setObjectName(QStringLiteral("sldVolume"));
    volume_->setRange(0, 100);
    volume_->setSingleStep(5);
    volume_->setPageStep(10);
    volume_->setValue(original_.MissVolume);
    volumeText_ = new QLabel(VolumeText(original_.MissVolume), this);
    volumeText_->setObjectName(QStringLiteral("lblVolume"));
    // Sized for the widest figure, "100 %", so the row does not change width while the slider
    // moves.
    volumeText_->setMinimumWidth(volumeText_->fontMetrics().horizontalAdvance(VolumeText(100)));
    try_ = new QPushButton(QStringLiteral("試す(&T)"), this);
    try_->setObjectName(QStringLiteral("cmdTrySound"));
    try_->setAutoDefault(false);
    // The callback is moved into the lambda; an empty one makes 試す do nothing.
    connect(try_, &QPushButton::clicked, this, [tryMissSound = std::move(tryMissSound)] {
        if (tryMissSound) tryMissSound();
    });
}

// The rows with their labels, then 閉じる and ｷｬﾝｾﾙ.
void DisplayDialog::LayOut() {
    auto* form = new QFormLayout;
    auto* sizeLabel = new QLabel(QStringLiteral("文字の大きさ(&S):"), this);
    sizeLabel->setBuddy(textSize_);
    form->addRow(sizeLabel, textSize_);
    // The note row exists only when some size was refused.
    if (!textSizeNote_->text().isEmpty()) form->addRow(QString(), textSizeNote_);
    auto* schemeLabel = new QLabel(QStringLiteral("配色(&C):"), this);
    schemeLabel->setBuddy(scheme_);
    form->addRow(schemeLabel, scheme_);
    form->addRow(QString(), underline_);
    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(volume_, 1);
    volumeRow->addWidget(volumeText_);
    volumeRow->addWidget(try_);
    auto* volumeLabel = new QLabel(QStringLiteral("ミスの音の大きさ(&V):"), this);
    volumeLabel->setBuddy(volume_);
    volume_->setAccessibleName(QStringLiteral("ミスの音の大きさ"));
    form->addRow(volumeLabel, volumeRow);

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("Command1"));
    // The default button, so Enter in the dialog accepts it.
    close->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DisplayDialog::Changed() {
    settings::DisplayOptions next = options_;
    next.Scheme = static_cast<settings::ColourSchemeId>(scheme_->currentData().toInt());
    next.UnderlineMisses = underline_->isChecked();
    next.MissVolume = volume_->value();
    next.TextSize = textSize_->currentData(Qt::UserRole).toInt();
    // The figure is updated on every call, even when the options end up unchanged.
    volumeText_->setText(VolumeText(next.MissVolume));
    // This guard keeps repeated or no-op signals from calling apply again. For example, the scheme
    // handler's second call stops here.
    if (next == options_) return;
    options_ = next;
    if (apply_) apply_(options_);
}

void DisplayDialog::reject() {
    // apply runs only if something was applied since the dialog opened.
    if (options_ != original_) {
        options_ = original_;
        if (apply_) apply_(options_);
    }
    QDialog::reject();
}

settings::DisplayOptions ChooseDisplayOptions(const settings::DisplayOptions& current,
                                              DisplayDialog::Apply apply,
                                              std::function<void()> tryMissSound,
                                              const std::vector<settings::TextSizeChoice>& sizes,
                                              QWidget* parent) {
    DisplayDialog dialog(current, std::move(apply), std::move(tryMissSound), sizes, parent);
    widgets::ExecModal(dialog);
    // After ｷｬﾝｾﾙ, options_ equals `current`; after 閉じる, it holds the last applied options.
    return dialog.Options();
}

}  // namespace views
