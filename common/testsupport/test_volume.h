#pragma once
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

// A fresh volume of a removable drive's file system ("exfat", "fat32",
// "ntfs") in an image on a loop device, mounted through its FUSE driver as a
// desktop without the kernel's drivers does; gone with the object.
// `error()` says in one line why there is none where the machine cannot
// make or mount it.
class TestVolume {
public:
    TestVolume(const QString& kind, int sizeMb) : kind_(kind)
    {
        const QString image = dir_.filePath("volume.img");
        QDir().mkpath(mountPoint());
        if (!run("truncate", {"-s", QString::number(sizeMb) + "M", image})) return;
        const bool made = kind == "exfat"   ? run("mkfs.exfat", {image})
                          : kind == "fat32" ? run("mkfs.vfat", {"-F", "32", image})
                                            : run("mkfs.ntfs", {"-F", "-Q", image});
        if (!made) return;
        QProcess loop;
        loop.start("losetup", {"-f", "--show", image});
        if (!loop.waitForFinished() || loop.exitCode() != 0) {
            error_ = "no loop device: " + QString::fromLocal8Bit(loop.readAllStandardError()).trimmed();
            return;
        }
        device_ = QString::fromLocal8Bit(loop.readAllStandardOutput()).trimmed();
        mounted_ = mount();
    }
    ~TestVolume()
    {
        unmount();
        if (!device_.isEmpty()) run("losetup", {"-d", device_});
    }
    TestVolume(const TestVolume&) = delete;
    TestVolume& operator=(const TestVolume&) = delete;

    bool ok() const { return mounted_; }
    QString error() const { return kind_ + ": cannot make or mount a volume here (" + error_ + ")"; }
    QString path() const { return mountPoint() + '/'; }

    // Unplugged and plugged in again: a new mount of the same volume.
    bool remount()
    {
        unmount();
        mounted_ = mount();
        return mounted_;
    }

private:
    QString mountPoint() const { return dir_.filePath("mnt"); }

    bool mount()
    {
        if (kind_ == "exfat") return run("mount.exfat-fuse", {device_, mountPoint()});
        if (kind_ == "fat32") return run("fusefat", {"-o", "rw+", device_, mountPoint()});
        return run("ntfs-3g", {device_, mountPoint()});
    }

    void unmount()
    {
        if (mounted_ && !run("umount", {mountPoint()})) run("fusermount", {"-u", mountPoint()});
        mounted_ = false;
    }

    bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            error_ = program + ": " + (process.error() == QProcess::FailedToStart
                                           ? QStringLiteral("not installed")
                                           : QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
            return false;
        }
        return true;
    }

    QString kind_;
    QTemporaryDir dir_;
    QString device_;
    QString error_;
    bool mounted_ = false;
};
