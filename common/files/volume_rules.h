#pragma once
#include <QByteArray>
#include <QString>

namespace kvero {

// What the file system of a folder does with names, as far as a run must
// know it to give the same names there as anywhere else.
struct VolumeRules {
    QString name;               // "FAT", "exFAT", ... for messages; empty when unknown
    bool foldsCase = false;     // names that differ only in letter case are one name
    bool windowsNames = false;  // refuses " * : < > ? \ | and control characters, drops trailing dots and spaces
    bool utf16Limit = false;    // a name is limited to 255 UTF-16 code units rather than 255 bytes
    bool asciiOnly = false;     // takes no letters beyond ASCII (some FUSE drivers of FAT)
};

// The rules of the file system that holds `folder` (ending with "/"): known
// ones by their type, others (FUSE, network shares) by a test in a private
// folder made and removed in `folder`; once per volume and process.
VolumeRules VolumeRulesOf(const QByteArray& folder);

// Whether the file system that holds `path` keeps a file's inode number
// across mounts; FUSE drivers and the kernel's FAT and exFAT number files
// anew at each mount.
bool KeepsInodeNumbers(const QByteArray& path);

// The bytes under which the volume compares the name `name` with other
// names: `name` itself where it keeps letter case apart.
QByteArray NameKey(const VolumeRules& rules, const QByteArray& name);

}  // namespace kvero
