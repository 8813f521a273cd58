// Feeds arbitrary bytes to the recovery file reader. The first byte chooses
// what the rest is: 0, a whole recovery file (header, records, checksum); any
// other, the records alone, framed with their checksum here, since a fuzzer
// cannot forge one and the records' own checks are the deep paths. Whatever
// is accepted must write out and read back as the same document, byte for
// byte.
#include "RecoveryFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QByteArray bytes = data[0] == 0 ? rest : frameRecoveryRecords(rest);
    RecoveryData read;
    QString error;
    if (!decodeRecovery(bytes, read, &error)) {
        if (error.isEmpty())
            std::abort(); // a refusal always says why
        return 0;
    }
    if (read.document.sheet.studentCount() > GradeSheet::maxCount ||
        read.document.sheet.assignmentCount() > GradeSheet::maxCount)
        std::abort();
    const QByteArray again = encodeRecovery(read);
    RecoveryData reread;
    if (!decodeRecovery(again, reread, &error) || encodeRecovery(reread) != again)
        std::abort();
    return 0;
}
