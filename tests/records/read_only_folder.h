#pragma once

// Makes a folder unwritable for the length of a test: permissions off, and for root (whom
// permissions do not stop) the file system's immutable flag. Usable() tells whether it worked.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>

class ReadOnlyFolder {
 public:
    explicit ReadOnlyFolder(const QString& path) : path_(path) {
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0) immutable_ = SetImmutable(true);
        const QString probe = QDir(path_).filePath(QStringLiteral(".probe"));
        QFile f(probe);
        usable_ = !f.open(QIODevice::WriteOnly);
        if (!usable_) f.remove();
    }
    ~ReadOnlyFolder() {
        if (immutable_) SetImmutable(false);
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Usable() const { return usable_; }

 private:
    bool SetImmutable(bool on) {
        const int fd = open(QFile::encodeName(path_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return ok;
    }

    QString path_;
    bool immutable_ = false;
    bool usable_ = false;
};
