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
    if (effect_ != nullptr && effect_->status() == QSoundEffect::Ready) {
        if (effect_->isPlaying()) return;  // never two clicks at once
        ++played_;
        effect_->play();
        return;
    }
    // No output, a click that failed, or one still loading in the first moments after start-up.
    ++played_;
    QApplication::beep();
}

}  // namespace platform
