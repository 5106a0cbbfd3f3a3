#include "clash_numbers.h"

#include <algorithm>

namespace kvero {

int ClashNumbers::firstTry(QByteArrayView key, bool bearsName) const
{
    // Looked up without a copy of the key: a run asks this of every file.
    if (bearsName || next_.isEmpty()) return 0;
    return next_.value(QByteArray::fromRawData(key.data(), key.size()));
}

void ClashNumbers::given(QByteArrayView key, int clash)
{
    if (clash <= 0) return;
    int& next = next_[key.toByteArray()];
    next = std::max(next, clash + 1);
}

QString ClashSuffix(const QString& separator, int clash)
{
    return clash == 0 ? QString() : separator + QString::number(clash);
}

}  // namespace kvero
