#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace kvero {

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

// What a clash number adds between the base name and the dot: the separator
// and the number; nothing for 0.
QString ClashSuffix(const QString& separator, int clash);

}  // namespace kvero
