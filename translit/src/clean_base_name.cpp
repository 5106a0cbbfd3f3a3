#include "clean_base_name.h"

#include "collapse_doubles.h"

namespace {

constexpr QStringView LeadingStripSet = u"0123456789-_ ";

}  // namespace

QString CleanBaseName(const QString& baseName)
{
    QString name = baseName;
    qsizetype start = 0;
    while (start < name.size() && LeadingStripSet.contains(name.at(start)))
        ++start;
    name.remove(0, start);
    // Each trailing loop runs once: "ab_-" loses only its hyphen.
    for (const QChar c : {u'_', u' ', u'-'}) {
        while (name.endsWith(c))
            name.chop(1);
    }
    return CollapseDoubles(CollapseDoubles(name, u'_'), u' ');
}
