// Any bytes as rename.log, map.log or translit.log: the reader stays inside
// the input, gives at most the fields asked for, and what it recognises as
// a record of ours reads back the same once written again.
#include <cstdint>
#include <cstdlib>

#include "settings_record.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

void ReadAs(const QByteArray& data, int expected, const char* kinds, bool lines)
{
    const kvero::SettingsRead read = kvero::ReadSettingsRecord(data, expected);
    Check(read.fields.size() <= expected && read.quoted.size() == read.fields.size());
    if (!read.complete || !kvero::HasSettingsShape(read, kinds)) return;
    // Our writer quotes every field; a record in that form reads back as written.
    for (const bool quoted : read.quoted) {
        if (!quoted) return;
    }
    const QByteArray again =
        lines ? kvero::WriteSettingsLines(read.bytes) : kvero::WriteSettingsRecord(read.bytes);
    const kvero::SettingsRead reread = kvero::ReadSettingsRecord(again, expected);
    Check(reread.complete && reread.bytes == read.bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
    ReadAs(data, 5, "ffttt", false);                                          // rename.log, map.log
    ReadAs(data, 39, "ff?t?tttttttttttttttttttttttttttttttttt", true);        // translit.log
    return 0;
}
