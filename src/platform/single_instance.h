#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

// Keeps a second copy of the program from running on the same program folder. The lock is a
// file in the folder; a lock left behind by a crashed instance is detected as stale and taken.
class SingleInstance {
 public:
    explicit SingleInstance(const QString& folder);
    ~SingleInstance();

    // True when this process now holds the lock (no other instance runs).
    bool TryAcquire();

    static constexpr const char* kLockFileName = "hoshikaze-kenpo.lock";

 private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace platform
