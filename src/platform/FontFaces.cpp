/*
 * One constant table of face and family pairs is both handed out as a read-only view and loaded
 * into QFont's application-wide substitutions.
 */
#include "FontFaces.h"

#include <QFont>

namespace {
constexpr FaceStandIn standIns[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},         {"Courier New", "Liberation Mono"},
    {"Sans Serif", "Liberation Sans"},    {"sans-serif", "Liberation Sans"},
    {"Sans", "Liberation Sans"},
};
} // namespace

std::span<const FaceStandIn> faceStandIns()
{
    return standIns;
}

QString fixedPitchFace()
{
    return QStringLiteral("Courier New");
}

void useFaceStandIns()
{
    for (const FaceStandIn& standIn : standIns) {
        const QString face = QString::fromLatin1(standIn.face);
        // Inserting appends to the face's list, so families already there would be tried first; a
        // face listed twice keeps its last row.
        QFont::removeSubstitutions(face);
        QFont::insertSubstitution(face, QString::fromLatin1(standIn.family));
    }
}
