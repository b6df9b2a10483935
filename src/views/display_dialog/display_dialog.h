#pragma once

#include <QDialog>
#include <functional>

#include "settings/display_options.h"
#include "settings/text_size.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace views {

// "表示設定": the practice text size, the colour scheme, whether a miss is also underlined and
// the miss sound's volume. A text size whose windows would not fit on the screen is offered
// disabled, with the reason in its tooltip, its accessible description and a line below. Every
// change is handed to `apply` at once; 閉じる keeps the changes, ｷｬﾝｾﾙ (Esc) hands the
// options back as they were when the dialog opened.
class DisplayDialog : public QDialog {
    Q_OBJECT

 public:
    using Apply = std::function<void(const settings::DisplayOptions&)>;
    DisplayDialog(const settings::DisplayOptions& options, Apply apply,
                  std::function<void()> tryMissSound,
                  const std::vector<settings::TextSizeChoice>& sizes = {},
                  QWidget* parent = nullptr);

    const settings::DisplayOptions& Options() const { return options_; }

    void reject() override;

 private:
    void BuildControls(std::function<void()> tryMissSound,
                       const std::vector<settings::TextSizeChoice>& sizes);
    void LayOut();
    void Changed();

    const settings::DisplayOptions original_;
    settings::DisplayOptions options_;
    Apply apply_;
    QComboBox* textSize_ = nullptr;
    QLabel* textSizeNote_ = nullptr;  // why sizes are refused
    QComboBox* scheme_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QSlider* volume_ = nullptr;
    QLabel* volumeText_ = nullptr;
    QPushButton* try_ = nullptr;
};

// Opens the dialog modally over `parent` with `current`, offering `sizes`; every change goes to
// `apply` at once. Returns the options as the dialog leaves them (`current` again after ｷｬﾝｾﾙ).
settings::DisplayOptions ChooseDisplayOptions(const settings::DisplayOptions& current,
                                              DisplayDialog::Apply apply,
                                              std::function<void()> tryMissSound,
                                              const std::vector<settings::TextSizeChoice>& sizes,
                                              QWidget* parent);

}  // namespace views
