// Feeds arbitrary text to the readers of a typed number: each gives a
// finite number; the reading with a decimal comma differs from the plain
// one only where the plain one stops at a comma with digits after it.
#include "NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    bool tooLarge = false;
    const double plain = readTypedNumber(text, &tooLarge);
    const TypedDecimal point = readTypedDecimal(text, false);
    if (!std::isfinite(plain) || point.value != plain || point.tooLarge != tooLarge)
        std::abort();
    const TypedDecimal comma = readTypedDecimal(text, true);
    if (!std::isfinite(comma.value))
        std::abort();
    if (comma.value != plain && !point.cutAtComma)
        std::abort();
    return 0;
}
