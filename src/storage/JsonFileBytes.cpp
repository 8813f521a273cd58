#include "JsonFileBytes.h"

#include <QJsonDocument>

QByteArray jsonFileBytes(const QJsonObject& object)
{
    QByteArray bytes = QJsonDocument(object).toJson();
    // The character's UTF-8 bytes can only stand inside a text here.
    bytes.replace(QByteArrayLiteral("\xEF\xBB\xBF"), QByteArrayLiteral("\\ufeff"));
    return bytes;
}
