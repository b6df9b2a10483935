#include "platform/gui/miss_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

MissSound::MissSound(QObject* parent) : QObject(parent) {
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl(QStringLiteral("qrc:/sound/miss.wav")));
    SetVolume(volume_);
}

MissSound::~MissSound() = default;

void MissSound::SetVolume(int percent) {
    volume_ = qBound(0, percent, 100);
    if (effect_ != nullptr) effect_->setVolume(static_cast<float>(volume_) / 100.0f);
}

bool MissSound::UsesBeep() const {
    return effect_ == nullptr || effect_->status() == QSoundEffect::Error;
}

void MissSound::Play() {
    if (volume_ == 0) return;
    if (UsesBeep()) {
        ++played_;
        QApplication::beep();
        return;
    }
    // Still loading (only in the first moments after start-up) or still sounding: no second one.
    if (effect_->status() != QSoundEffect::Ready || effect_->isPlaying()) return;
    ++played_;
    effect_->play();
}

}  // namespace platform
