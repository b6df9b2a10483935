#pragma once

#include <QDialog>
#include <functional>

#include "settings/display_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace views {

// "表示設定": the colour scheme, whether a miss is also underlined and the miss sound's volume.
// Every change is handed to `apply` at once; 閉じる keeps the changes, ｷｬﾝｾﾙ (Esc) hands the
// options back as they were when the dialog opened.
class DisplayDialog : public QDialog {
    Q_OBJECT

 public:
    using Apply = std::function<void(const settings::DisplayOptions&)>;
    DisplayDialog(const settings::DisplayOptions& options, Apply apply,
                  std::function<void()> tryMissSound, QWidget* parent = nullptr);

    const settings::DisplayOptions& Options() const { return options_; }

    void reject() override;

 private:
    void BuildControls(std::function<void()> tryMissSound);
    void LayOut();
    void Changed();

    const settings::DisplayOptions original_;
    settings::DisplayOptions options_;
    Apply apply_;
    QComboBox* scheme_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QSlider* volume_ = nullptr;
    QLabel* volumeText_ = nullptr;
    QPushButton* try_ = nullptr;
};

// Opens the dialog modally over `parent` with `current`; every change goes to `apply` at once.
// Returns the options as the dialog leaves them (`current` again after ｷｬﾝｾﾙ).
settings::DisplayOptions ChooseDisplayOptions(const settings::DisplayOptions& current,
                                              DisplayDialog::Apply apply,
                                              std::function<void()> tryMissSound, QWidget* parent);

}  // namespace views
