#pragma once

#include <QObject>

class QSoundEffect;

namespace platform {

// The sound of a miss: a short click bundled with the program (":/sound/miss.wav"), loaded when
// the window starts so the first miss is not late. Play returns at once and never overlaps a
// click still sounding. Without an audio output (or when the click cannot be loaded) it falls
// back to the system beep.
class MissSound : public QObject {
    Q_OBJECT

 public:
    explicit MissSound(QObject* parent = nullptr);
    ~MissSound() override;

    // 0..100 %; 0 is silent (no beep either).
    void SetVolume(int percent);
    int Volume() const { return volume_; }
    void Play();
    // Whether Play falls back to the system beep (no audio output, or the click failed).
    bool UsesBeep() const;
    // How many clicks or beeps were started (for tests).
    int PlayCount() const { return played_; }

 private:
    QSoundEffect* effect_ = nullptr;
    int volume_ = 70;
    int played_ = 0;
};

}  // namespace platform
