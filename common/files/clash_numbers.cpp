#include "clash_numbers.h"

#include <algorithm>

namespace kvero {

int ClashNumbers::firstTry(const QString& key, bool bearsName) const
{
    return bearsName ? 0 : next_.value(key);
}

void ClashNumbers::given(const QString& key, int clash)
{
    if (clash > 0) next_[key] = std::max(next_.value(key), clash + 1);
}

QString ClashSuffix(const QString& separator, int clash)
{
    return clash == 0 ? QString() : separator + QString::number(clash);
}

}  // namespace kvero
