#include "RecordText.h"

#include <QStringConverter>
#include <QStringEncoder>
#include <QStringView>

namespace {

QStringEncoder windows1252()
{
    return QStringEncoder("windows-1252", QStringConverter::Flag::Stateless);
}

bool encodes(QStringView text)
{
    QStringEncoder encoder = windows1252();
    const QByteArray bytes = encoder.encode(text);
    Q_UNUSED(bytes);
    return !encoder.hasError();
}

} // namespace

namespace RecordText {

Fit check(const QString& text, int maxBytes)
{
    Fit fit;
    if (!encodes(text)) {
        fit.problem = Fit::Problem::NotInCodePage;
        // Walk the characters (a surrogate pair is one) to name the first
        // one the code page lacks.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
            const QStringView character = QStringView(text).mid(i, length);
            if (!encodes(character)) {
                fit.badCharacter = character.toString();
                break;
            }
            i += length - 1;
        }
        return fit;
    }
    fit.byteCount = int(encode(text).size());
    if (fit.byteCount > maxBytes)
        fit.problem = Fit::Problem::TooLong;
    return fit;
}

QByteArray encode(const QString& text)
{
    QStringEncoder encoder = windows1252();
    return encoder.encode(text);
}

} // namespace RecordText
