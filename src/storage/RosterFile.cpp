/*
 * Turns a roster into the JSON of its side file and back, and refuses whatever does not fit the
 * expected shape instead of skipping it. Reading goes from readRosterFile, which limits the size,
 * through parseRoster to readEntry for each student; the first problem ends it, and the caller's
 * roster is filled only once everything has passed. Writing encodes the whole roster in memory and
 * checks its size before the file is touched. Both directions share one size limit, so a file
 * written here is not too large to be read back. The parsing functions assign to *error directly,
 * so callers must pass a valid pointer.
 */
#include "RosterFile.h"

#include "AtomicSave.h"
#include "JsonFileBytes.h"
#include "RegularFile.h"
#include "SideFilePath.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString studentsKey = QStringLiteral("students");
const QString nameKey = QStringLiteral("name");
const QString aliasKey = QStringLiteral("alias");
const QString idKey = QStringLiteral("id");
const QString emailKey = QStringLiteral("email");

const QString expectedShape =
    QStringLiteral("expected one JSON object {\"students\": [...]} whose entries each have a "
                   "\"name\" and an \"alias\" text and may have an \"id\" and an \"email\" text");

const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

QString refusal(const QString& what)
{
    // Both values go in with one arg() call. Chained calls would also replace a "%2" inside
    // `what`, which can quote a key taken from the file.
    return QStringLiteral("%1; %2").arg(what, expectedShape);
}

// Reads entry `number` (from 1) of the students list into `entry`.
bool readEntry(const QJsonValue& value, int number, RosterEntry& entry, QString* error)
{
    const QString which = QStringLiteral("entry %1 of \"students\"").arg(number);
    if (!value.isObject()) {
        *error = refusal(QStringLiteral("%1 is not an object").arg(which));
        return false;
    }
    const QJsonObject object = value.toObject();
    // Unknown keys and wrong types are refused before any value is used, so the toString() calls
    // below cannot turn a number into an empty text unnoticed.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        if (key != nameKey && key != aliasKey && key != idKey && key != emailKey) {
            *error = refusal(QStringLiteral("%1 has the key \"%2\"").arg(which, key));
            return false;
        }
        if (!it.value().isString()) {
            *error = refusal(QStringLiteral("\"%1\" of %2 is not a text").arg(key, which));
            return false;
        }
    }
    // Only the presence of the key is required here; an empty name or alias passes.
    for (const QString& key : {nameKey, aliasKey}) {
        if (!object.contains(key)) {
            *error = refusal(QStringLiteral("%1 has no \"%2\"").arg(which, key));
            return false;
        }
    }
    entry.name = object.value(nameKey).toString();
    entry.alias = object.value(aliasKey).toString();
    // A missing "id" or "email" gives an undefined value, which toString() turns into the empty
    // text. No ID and an empty ID therefore read the same.
    entry.contact.id = object.value(idKey).toString();
    entry.contact.email = object.value(emailKey).toString();
    for (const auto& [key, text] :
         {std::pair{idKey, entry.contact.id}, std::pair{emailKey, entry.contact.email}}) {
        // The length limit covers the two contact texts only; name and alias are not measured
        // here.
        const int length = rosterTextLength(text);
        if (length > Roster::maxTextLength) {
            *error = QStringLiteral("\"%1\" of %2 is %3 characters long; expected at most %4")
                         .arg(key, which)
                         .arg(length)
                         .arg(Roster::maxTextLength);
            return false;
        }
    }
    return true;
}

QString megabytes(qint64 bytes)
{
    // Whole mebibytes, rounded down: 67108864 bytes gives "64 MiB".
    return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
}

} // namespace

QString rosterFilePath(const QString& sheetPath)
{
    return sideFilePath(sheetPath, rosterFileEnding);
}

bool parseRoster(const QByteArray& bytes, Roster& roster, QString* error)
{
    // A byte-order mark, which some editors put before UTF-8, is no text.
    const QByteArray body = bytes.startsWith(byteOrderMark) ? bytes.sliced(3) : bytes;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = refusal(QStringLiteral("it is not UTF-8 JSON (%1 at byte %2)")
                             .arg(parseError.errorString())
                             .arg(parseError.offset));
        return false;
    }
    if (!document.isObject()) {
        *error = refusal(QStringLiteral("it does not hold a JSON object"));
        return false;
    }
    const QJsonObject object = document.object();
    // One unknown key at the top level refuses the whole file, as it does inside an entry.
    for (const QString& key : object.keys()) {
        if (key != studentsKey) {
            *error = refusal(QStringLiteral("it has the key \"%1\"").arg(key));
            return false;
        }
    }
    // An object without "students" is accepted: the undefined value becomes an empty array, so
    // "{}" gives an empty roster. A null is not undefined and is refused.
    const QJsonValue students = object.value(studentsKey);
    if (!students.isUndefined() && !students.isArray()) {
        *error = refusal(QStringLiteral("\"students\" is not a list"));
        return false;
    }
    std::vector<RosterEntry> entries;
    const QJsonArray list = students.toArray();
    entries.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        RosterEntry entry;
        // Messages count from 1, so list[0] is reported as entry 1.
        if (!readEntry(list[i], int(i + 1), entry, error))
            return false;
        entries.push_back(std::move(entry));
    }
    // Assigned only after every entry has passed, so a refusal leaves the caller's roster as it
    // was.
    roster = Roster(std::move(entries));
    return true;
}

bool encodeRoster(const Roster& roster, QByteArray& bytes, QString* error)
{
    QJsonArray students;
    for (const RosterEntry& entry : roster.entries()) {
        QJsonObject object{{nameKey, entry.name}, {aliasKey, entry.alias}};
        // Empty contact texts are left out. readEntry turns the missing key back into an empty
        // text, so nothing is lost on the way.
        if (!entry.contact.id.isEmpty())
            object.insert(idKey, entry.contact.id);
        if (!entry.contact.email.isEmpty())
            object.insert(emailKey, entry.contact.email);
        students.append(object);
    }
    QByteArray encoded = jsonFileBytes(QJsonObject{{studentsKey, students}});
    // Checked before `bytes` is assigned: a roster over the limit leaves the caller's bytes
    // unchanged.
    if (encoded.size() > maxRosterFileBytes) {
        *error = QStringLiteral("the roster of IDs and e-mails would take %1; a roster file "
                                "holds at most %2")
                     .arg(megabytes(encoded.size()), megabytes(maxRosterFileBytes));
        return false;
    }
    bytes = std::move(encoded);
    return true;
}

RosterFileState readRosterFile(const QString& path, Roster& roster, QString* error)
{
    // Emptied first, so that Absent and Refused both leave no entries from an earlier read.
    roster = Roster();
    if (!QFileInfo::exists(path))
        return RosterFileState::Absent;
    // One byte more than the limit is asked for, to tell a full file from one that is too large. A
    // file of 67108864 bytes passes; a larger one yields 67108865 and is refused below. Without
    // the extra byte it would be cut at the limit and reported as broken JSON.
    const std::optional<QByteArray> bytes = readRegularFile(path, maxRosterFileBytes + 1, error);
    if (!bytes)
        return RosterFileState::Refused;
    if (bytes->size() > maxRosterFileBytes) {
        *error = QStringLiteral("the file is larger than %1; a roster file holds at most that")
                     .arg(megabytes(maxRosterFileBytes));
        return RosterFileState::Refused;
    }
    Roster read;
    if (!parseRoster(*bytes, read, error))
        return RosterFileState::Refused;
    roster = std::move(read);
    return RosterFileState::Read;
}

bool writeRosterFile(const QString& path, const Roster& roster, QString* error)
{
    // An empty roster still goes over an existing file; otherwise the IDs removed from the sheet
    // would be back at the next read.
    if (roster.isEmpty() && !QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    // When encoding fails the save is not started, so the file on disk is not touched.
    return encodeRoster(roster, bytes, error) && saveBytesAtomically(path, bytes, error);
}
