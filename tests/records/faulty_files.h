#pragma once

// A file store that writes to the real disk until a chosen step, then fails or "crashes". The
// steps are the writes of new files and the renames. From the step `at` on:
//   Fault::Fail  - every step fails with `error` (a full disk, a read-only folder), and the store
//                  cleans up after itself as usual;
//   Fault::Crash - the step and everything after it does nothing at all, as if the process had
//                  died there; what is on the disk is what a restart would find.
// Works the same for root and any user, unlike permission tricks.

#include <cerrno>

#include "platform/file_store.h"

class FaultyFiles : public platform::FileStore {
 public:
    enum class Fault { Fail, Crash };

    FaultyFiles(int at, Fault fault, int error = EACCES) : at_(at), fault_(fault), error_(error) {}

    int Steps() const { return steps_; }  // steps tried so far
    bool Crashed() const { return crashed_; }

 protected:
    int WriteNewFile(const QString& path, const QByteArray& bytes) override {
        return Stops() ? error_ : FileStore::WriteNewFile(path, bytes);
    }
    int RenameFile(const QString& from, const QString& to) override {
        return Stops() ? error_ : FileStore::RenameFile(from, to);
    }
    int RemoveFile(const QString& path) override {
        return crashed_ ? 0 : FileStore::RemoveFile(path);
    }

 private:
    bool Stops() {
        ++steps_;
        if (crashed_) return true;
        if (steps_ < at_ || at_ <= 0) return false;
        if (fault_ == Fault::Crash) crashed_ = true;
        return true;
    }

    int at_;
    Fault fault_;
    int error_;
    int steps_ = 0;
    bool crashed_ = false;
};
