/*
 * Tells whether a name can stand alone as one file in a folder.
 */
#include "single_file_name.h"

bool IsSingleFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}
