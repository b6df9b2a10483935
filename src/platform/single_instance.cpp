#include "platform/single_instance.h"

#include <QDir>

#include "platform/program_folder.h"

namespace platform {

SingleInstance::SingleInstance(const QString& folder)
    : folder_(folder),
      path_(QDir(folder).filePath(QString::fromLatin1(kLockFileName))),
      lock_(std::make_unique<QLockFile>(path_)) {
    // Never treat a live instance's lock as stale by age; a dead holder is detected by its PID.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Outcome SingleInstance::Acquire() {
    problem_.clear();
    if (lock_->isLocked()) return Outcome::Acquired;
    if (lock_->tryLock(0)) return Outcome::Acquired;
    if (lock_->error() == QLockFile::LockFailedError) {
        // QLockFile removes a lock whose holder is gone; try once more in case it just did.
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return Outcome::Acquired;
        if (lock_->error() == QLockFile::LockFailedError) return Outcome::HeldByAnother;
    }
    // QLockFile does not keep the system's reason; a probe of the folder finds it.
    QString reason = ProbeWritableFolder(folder_);
    if (reason.isEmpty()) reason = QStringLiteral("the lock file cannot be created");
    problem_ = QStringLiteral("%1: %2").arg(path_, reason);
    return Outcome::Failed;
}

}  // namespace platform
