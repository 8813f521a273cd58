// Feeds arbitrary bytes to the Sheet JSON reader of qlytool build. A refusal
// always says why. Whatever it accepts prints again as JSON that reads back
// to the same print; and when the sheet file can hold it, writing the file
// and reading it back prints the same JSON too (build then dump).
#include "JsonWriter.h"
#include "SheetFile.h"
#include "SheetJson.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string printed(const GradeSheet& sheet)
{
    std::string text;
    JsonWriter out([&text](const char* data, qsizetype size) {
        text.append(data, std::size_t(size));
        return true;
    });
    writeSheetJson(sheet, out);
    if (!out.finish())
        std::abort();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    GradeSheet sheet;
    QString error;
    if (!sheetFromJson(bytes, sheet, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    // JSON numbers are finite, so every sheet read from JSON prints again.
    if (!checkSheetJsonWritable(sheet, &error))
        std::abort();
    const std::string first = printed(sheet);
    GradeSheet again;
    if (!sheetFromJson(QByteArray::fromStdString(first), again, &error) || printed(again) != first)
        std::abort();

    QByteArray records;
    if (!encodeSheet(sheet, records, &error)) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    GradeSheet stored;
    if (!decodeSheet(records, stored, &error) || printed(stored) != first)
        std::abort();
    return 0;
}
