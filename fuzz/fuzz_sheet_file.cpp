// Feeds arbitrary bytes to the sheet file reader. Whatever it accepts must
// write out again, and reading that back must give the same records.
#include "SheetFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    GradeSheet sheet;
    QString error;
    if (!decodeSheet(bytes, sheet, &error)) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    QByteArray written;
    if (!encodeSheet(sheet, written, &error))
        std::abort(); // every sheet read can be stored again
    GradeSheet again;
    QByteArray rewritten;
    if (!decodeSheet(written, again, &error) || !encodeSheet(again, rewritten, &error) ||
        rewritten != written)
        std::abort();
    return 0;
}
