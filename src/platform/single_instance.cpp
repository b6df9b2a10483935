#include "platform/single_instance.h"

#include <QDir>

namespace platform {

SingleInstance::SingleInstance(const QString& folder)
    : lock_(std::make_unique<QLockFile>(QDir(folder).filePath(QString::fromLatin1(kLockFileName)))) {
    // Never treat a live instance's lock as stale by age; a dead holder is detected by its PID.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryAcquire() {
    if (lock_->isLocked()) return true;
    if (lock_->tryLock(0)) return true;
    if (lock_->error() == QLockFile::LockFailedError) {
        // QLockFile removes a lock whose holder is gone; try once more in case it just did.
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return true;
    }
    return false;
}

}  // namespace platform
