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

    enum class Outcome {
        Acquired,       // this process now holds the lock (no other instance runs)
        HeldByAnother,  // another instance runs on the folder
        Failed,         // the lock file cannot be created: see Problem()
    };
    Outcome Acquire();
    bool TryAcquire() { return Acquire() == Outcome::Acquired; }

    // After Failed: the lock file and the system's reason.
    QString Problem() const { return problem_; }

    static constexpr const char* kLockFileName = "hoshikaze-kenpo.lock";

 private:
    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QString problem_;
};

}  // namespace platform
