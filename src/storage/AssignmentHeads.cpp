/*
 * Turns a gradebook column head into the names it may stand for, and picks out the points it
 * states. Both work on text alone; matching the candidates against a sheet's assignments is left
 * to the caller.
 */
#include "AssignmentHeads.h"

#include "StudentColumns.h"

#include <QRegularExpression>

QStringList assignmentKeysOfHead(const QString& head)
{
    const QString key = csvKey(head);
    QStringList keys{key};
    auto add = [&](QStringView name) {
        const QString trimmed = name.trimmed().toString();
        if (!trimmed.isEmpty() && !keys.contains(trimmed))
            keys.append(trimmed);
    };

    static const QRegularExpression idSuffix(QStringLiteral("^(.*) \\([0-9]+\\)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = idSuffix.match(key); match.hasMatch())
        add(match.capturedView(1));

    // The suffixes are spelled in lower case because they are compared with the case-folded key,
    // not with the head.
    static constexpr QStringView pointsGrade = u" points grade";
    // A match at 0 ends the loop, since a start of -1 would make lastIndexOf() search from the end
    // again.
    for (qsizetype at = key.lastIndexOf(pointsGrade); at >= 0;
         at = at > 0 ? key.lastIndexOf(pointsGrade, at - 1) : -1)
        add(QStringView(key).first(at));

    static constexpr QStringView real = u" (real)";
    const qsizetype colon = key.indexOf(u": ");
    // The two texts may share a space: in "quiz: (real)" the name would start at 6 but end at 5,
    // so the length would be negative.
    if (colon >= 0 && key.endsWith(real) && colon + 2 <= key.size() - real.size())
        add(QStringView(key).sliced(colon + 2, key.size() - real.size() - colon - 2));
    return keys;
}

// Returns the digits, dots and commas as they stand, without checking that they form a number; the
// ">" after "10" ends the match.
std::optional<QString> pointsInHead(const QString& head)
{
    static const QRegularExpression maxPoints(QStringLiteral("MaxPoints:\\s*([0-9.,]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = maxPoints.match(head);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}
