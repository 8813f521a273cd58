// Feeds arbitrary bytes to every settings reader: each reads as far as the
// bytes go and never fails; the grading scale always has its defaults.
#include "SettingsFiles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeTextSetting(bytes);
    const GradingScale scale = decodeGradingScale(bytes);
    if (scale.thresholds[0] == 0 || scale.roundUp.isEmpty())
        std::abort();
    const std::optional<PrintFont> font = decodePrintFont(bytes);
    if (font && (font->name.isEmpty() || !std::isfinite(font->size) || font->size <= 0))
        std::abort();
    const auto recentFiles = decodeRecentFiles(bytes);
    if (recentFiles[0] != text)
        std::abort(); // both read the first record as text
    return 0;
}
