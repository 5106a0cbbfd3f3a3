#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVarLengthArray>

#include <cerrno>
#include <climits>
#include <optional>

#include "volume_rules.h"

namespace kvero {

// How a program writes a clash number into a name that is taken: between
// the base name and the dot.
enum class ClashFormat : quint8 {
    Spaced,  // "Name 1.mp3": the renamer's
    Glued,   // "name1.htm": the transliterator's, whose names go into links
};

// What a clash number adds between the base name and the dot; nothing for 0.
QString ClashSuffix(ClashFormat format, int clash);

// The word a staging record keeps the format under, and the format of a
// word read back (nothing for a word not known).
QByteArray ClashFormatWord(ClashFormat format);
std::optional<ClashFormat> ClashFormatOfWord(QByteArrayView word);

// A name's bytes in parts: base name, where a clash number goes, and the
// extension after its dot.
struct NameBytes {
    QByteArrayView base;
    QByteArrayView extension;
    bool hasDot = true;  // false: no "." and no extension
};

// A name found on disk split at its last dot (a leading dot starts no
// extension), the extension's letter case kept.
NameBytes SplitNameBytes(QByteArrayView name);

// base + clash suffix + "." + extension.
QByteArray JoinNameBytes(const NameBytes& name, ClashFormat format, int clash);

// Whether a folder can hold the name `name` as one file: not empty, not "."
// or "..", no "/" or NUL, within the file system's length limit.
bool IsSingleFileName(QByteArrayView name);

// Why no output folder may take a new name of the bytes `name`, in Russian;
// empty when one can.
QString NewNameRefusal(QByteArrayView name);

// Why a folder of these rules cannot hold the name of these bytes, in
// Russian; empty when it can.
QString VolumeRefusal(const VolumeRules& rules, QByteArrayView name);

// Where a run's search for a free clash number of a name starts: past the
// numbers the run gave that name before, so that many files of one new name
// do not test 1, 2, ... again each; at the name itself for a file that
// already bears it, so that it gets its own name back. The planner and the
// write-out both number through it, so the preview shows the names the run
// gives.
class ClashNumbers {
public:
    // The first clash number to try for a file whose first-choice name has
    // the key `key` (NameKey); `bearsName`: the file has that name now.
    int firstTry(QByteArrayView key, bool bearsName) const;
    // After a file took the clash number `clash` of `key`.
    void given(QByteArrayView key, int clash);

private:
    // Only names that clashed are kept: the plain name, once given, stays
    // taken, so a repeat finds it so and goes on from 1.
    QHash<QByteArray, int> next_;
};

// How the names of one file are tried.
struct NameSearch {
    ClashFormat format = ClashFormat::Spaced;
    // Given: each name tried is refused where NewNameRefusal or the
    // volume's VolumeRefusal refuses it. None: only a name no folder can
    // hold is, for names that were on the volume before.
    const VolumeRules* rules = nullptr;
    bool numbered = true;  // false: the first name alone is tried
    bool fit = false;      // a base too long for its clash number is cut to fit, not refused
};

// How the search for a name ended.
struct FoundName {
    int clash = 0;   // of the name taken, or of the last one tried
    int error = 0;   // 0: taken; else the errno value that stopped the search
    QString refusal; // why the last name tried was refused, in Russian; the error is then EINVAL
};

// Why `name` is refused in `search`, in Russian; empty when it is not.
QString SearchRefusal(const NameSearch& search, QByteArrayView name);

// The bytes of `name` with the clash number `clash`, joined in `buffer`;
// with `fit`, its base cut so that the whole fits NAME_MAX.
using NameJoinBuffer = QVarLengthArray<char, 256>;
QByteArrayView JoinNameIn(NameJoinBuffer& buffer, const NameBytes& name, ClashFormat format, int clash, bool fit);

// Tries the names of `name` with the clash numbers `firstClash`,
// `firstClash` + 1, ... until one is taken: `tryName(bytes, clash)` returns
// 0 when it took that name, EEXIST when the name is taken (the next number
// is tried) and another errno value to stop the search. Names are tried as
// bytes joined on the stack: the planner tries every file of a large folder
// at each key stroke of a preview.
template <typename Try>
FoundName FindFreeName(const NameSearch& search, const NameBytes& name, int firstClash, Try&& tryName)
{
    NameJoinBuffer buffer;
    for (int clash = firstClash; clash < INT_MAX; ++clash) {
        const QByteArrayView bytes = JoinNameIn(buffer, name, search.format, clash, search.fit);
        if (QString refusal = SearchRefusal(search, bytes); !refusal.isEmpty())
            return {clash, EINVAL, std::move(refusal)};
        const int error = tryName(bytes, clash);
        if (error == EEXIST && search.numbered) continue;
        return {clash, error, {}};
    }
    return {0, EEXIST, {}};
}

}  // namespace kvero
