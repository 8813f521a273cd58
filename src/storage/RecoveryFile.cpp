/*
 * Packs a document with unsaved changes into one checksummed block of bytes and rebuilds it from
 * there. Writing goes from encodeRecoveryRecords through frameRecoveryRecords to an atomic save;
 * reading runs the other way, checking size, header, length and checksum before any record is
 * decoded. Each put function has a take function that must read the same fields in the same order.
 * A take function reports trouble through the reader's fail, takeRecord turns that into a reason,
 * and the caller's data is replaced only when everything was accepted.
 */
#include "RecoveryFile.h"

#include "AtomicSave.h"
#include "CompactSheet.h"
#include "ErrorText.h"
#include "PolicyFile.h"
#include "RegularFile.h"

#include <QCryptographicHash>

#include <array>

namespace {

const QByteArray magic = QByteArrayLiteral("QLYRECOV");
// A file with any other version is refused, not converted.
constexpr quint32 version = 1;
// Magic, version and length of the records: 20 bytes.
constexpr qsizetype headerSize = 8 + 4 + 8;
constexpr qsizetype checksumSize = 32;

// The records, by tag.
enum class Tag : quint16 {
    // These numbers are stored in the files, so changing one would make existing files unreadable
    // or misread.
    Document = 1,  // the current file, its title and the save mode
    ChangedAt = 2, // milliseconds since the epoch
    Stamps = 3,    // the stamps of the sheet's files
    Sheet = 4,     // the sheet in its compact form
    Roster = 5,    // the roster's entries and what became of its side file
    Policy = 6,    // the grading policy as its file holds it, and what became of that file
};
// The highest tag. It sizes the table of seen records and bounds the tags accepted, so a new tag
// must raise it.
constexpr quint16 lastTag = 6;

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The content goes into a buffer of its own first, because its length has to stand in front of it
// and is known only once fill is done.
template <typename Fill> void putRecord(CompactWriter& out, Tag tag, Fill fill)
{
    QByteArray bytes;
    CompactWriter record(bytes);
    fill(record);
    record.finish();
    out.put(quint16(tag));
    out.put(quint64(bytes.size()));
    out.putBytes(bytes);
}

// The save mode becomes one flag byte, 1 for Save and 0 for anything else.
void putDocument(CompactWriter& out, const SheetDocument& document)
{
    out.putText(document.currentFile);
    out.putText(document.fileTitle);
    out.put(quint8(document.saveMode == SaveMode::Save));
    out.putText(document.sideFilesOf);
}

// The presence flag is stored apart from the file's state, so a document without a policy is told
// by the flag and a length of 0, not by the state.
void putPolicy(CompactWriter& out, const SheetDocument& document)
{
    out.put(quint8(document.policyFile));
    out.put(quint8(document.policy.has_value()));
    const QByteArray bytes = document.policy ? encodePolicy(*document.policy) : QByteArray();
    out.put(quint64(bytes.size()));
    out.putBytes(bytes);
}

// The count comes before the entries, so takeRoster can check it before it makes room for them.
void putRoster(CompactWriter& out, const SheetDocument& document)
{
    out.put(quint8(document.rosterFile));
    out.put(quint64(document.roster.entries().size()));
    for (const RosterEntry& entry : document.roster.entries()) {
        out.putText(entry.name);
        out.putText(entry.alias);
        out.putText(entry.contact.id);
        out.putText(entry.contact.email);
    }
}

// A flag byte that must be 0 or 1.
bool takeFlag(CompactReader& in, const char* what)
{
    // A wrong flag marks the reader as failed and yields false. The callers read on regardless,
    // since takeRecord looks at failed() once at the end.
    const quint8 flag = in.take<quint8>();
    if (flag > 1)
        in.fail(QStringLiteral("its %1 is %2, neither 0 nor 1").arg(QLatin1String(what)).arg(flag));
    return flag == 1;
}

void takeDocument(CompactReader& in, SheetDocument& document)
{
    document.currentFile = in.takeText();
    document.fileTitle = in.takeText();
    document.saveMode = takeFlag(in, "save mode") ? SaveMode::Save : SaveMode::SaveAs;
    document.sideFilesOf = in.takeText();
}

// A side file's state, which must be one of the three.
SideFileState takeSideFileState(CompactReader& in, const char* what)
{
    const quint8 state = in.take<quint8>();
    // Relies on Refused being the last of the states; a state added after it would be turned down
    // here.
    if (state > quint8(SideFileState::Refused)) {
        in.fail(QStringLiteral("its %1's state is %2").arg(QLatin1String(what)).arg(state));
        return SideFileState::Absent;
    }
    return SideFileState(state);
}

void takePolicy(CompactReader& in, SheetDocument& document)
{
    document.policyFile = takeSideFileState(in, "policy");
    const bool present = takeFlag(in, "policy's presence");
    const quint64 length = in.take<quint64>();
    // Compared as unsigned 64-bit numbers before the cast to qsizetype, which a huge length would
    // not survive.
    if (length > quint64(in.remaining())) {
        in.fail(QStringLiteral("its policy is cut short"));
        return;
    }
    const QByteArray bytes = in.takeBytes(qsizetype(length)).toByteArray();
    // Without a policy the length must be 0; bytes that contradict the flag refuse the record
    // rather than being ignored.
    if (!present) {
        if (!bytes.isEmpty())
            in.fail(QStringLiteral("it holds a policy it says it has not"));
        return;
    }
    QString error;
    // The policy passes the same checks as one read from its own file, and the reason for a
    // refusal is carried into this record's.
    document.policy = decodePolicy(bytes, &error);
    if (!document.policy)
        in.fail(QStringLiteral("its policy is refused: %1").arg(error));
}

void takeRoster(CompactReader& in, SheetDocument& document)
{
    document.rosterFile = takeSideFileState(in, "roster");
    // The count is checked before the vector is made, so a wrong one cannot ask for a vast amount
    // of memory: 40 bytes left allow at most 10 entries. Dividing the bytes left, rather than
    // multiplying the count, keeps the test from overflowing.
    const quint64 count = in.take<quint64>();
    // Each entry takes four bytes at least.
    if (count > quint64(in.remaining()) / 4) {
        in.fail(QStringLiteral("its roster counts %1 entries, more than it holds").arg(count));
        return;
    }
    std::vector<RosterEntry> entries(static_cast<size_t>(count));
    for (RosterEntry& entry : entries) {
        entry.name = in.takeText();
        entry.alias = in.takeText();
        entry.contact.id = in.takeText();
        entry.contact.email = in.takeText();
    }
    document.roster = Roster(std::move(entries));
}

// These names are put into sentences both as subject ("the roster is cut short") and as object
// ("it lacks the roster"), so a new one must read well in either place.
QString recordName(Tag tag)
{
    switch (tag) {
    case Tag::Document:
        return QStringLiteral("the sheet's file name");
    case Tag::ChangedAt:
        return QStringLiteral("the time of the last change");
    case Tag::Stamps:
        return QStringLiteral("the stamps of the sheet's files");
    case Tag::Sheet:
        return QStringLiteral("the sheet");
    case Tag::Roster:
        return QStringLiteral("the roster");
    case Tag::Policy:
        return QStringLiteral("the grading policy");
    }
    return QString();
}

// Reads the record `tag` of `bytes` into `data`; false with the reason.
bool takeRecord(Tag tag, QByteArrayView bytes, RecoveryData& data, QString* reason)
{
    // The reader sees this record's bytes alone, so a fault in one record cannot run on into the
    // next.
    CompactReader in(bytes);
    switch (tag) {
    case Tag::Document:
        takeDocument(in, data.document);
        break;
    case Tag::ChangedAt:
        data.changedAt = QDateTime::fromMSecsSinceEpoch(in.take<qint64>(), Qt::UTC);
        break;
    case Tag::Stamps:
        data.stamps = SheetStamps::read(in);
        break;
    case Tag::Sheet:
        readCompactSheet(in, data.document.sheet);
        break;
    case Tag::Roster:
        takeRoster(in, data.document);
        break;
    case Tag::Policy:
        takePolicy(in, data.document);
        break;
    }
    // Bytes left over mean that the content does not match its layout. An earlier failure is
    // tested first so that its reason is kept.
    if (!in.failed() && !in.atEnd())
        in.fail(QStringLiteral("it goes on after its end"));
    if (in.failed()) {
        *reason = QStringLiteral("%1 cannot be read: %2").arg(recordName(tag), in.reason());
        return false;
    }
    return true;
}

} // namespace

QByteArray encodeRecoveryRecords(const RecoveryData& data)
{
    const GradeSheet& sheet = data.document.sheet;
    QByteArray bytes;
    // The second argument estimates the size from the sheet: 30 students with 10 assignments give
    // 256 + 1200 + 1200 = 2656 bytes. The casts make the products 64-bit on a 64-bit system,
    // beyond the range of int.
    CompactWriter out(bytes, 256 + qsizetype(sheet.studentCount()) * 40 +
                                 qsizetype(sheet.studentCount()) * sheet.assignmentCount() * 4);
    putRecord(out, Tag::Document,
              [&](CompactWriter& record) { putDocument(record, data.document); });
    putRecord(out, Tag::ChangedAt, [&](CompactWriter& record) {
        record.put(qint64(data.changedAt.toMSecsSinceEpoch()));
    });
    // The one record that may be left out; decodeRecoveryRecords does not list it among those it
    // requires.
    if (!data.stamps.isEmpty())
        putRecord(out, Tag::Stamps, [&](CompactWriter& record) { data.stamps.write(record); });
    putRecord(out, Tag::Sheet, [&](CompactWriter& record) { writeCompactSheet(record, sheet); });
    putRecord(out, Tag::Roster, [&](CompactWriter& record) { putRoster(record, data.document); });
    putRecord(out, Tag::Policy, [&](CompactWriter& record) { putPolicy(record, data.document); });
    out.finish();
    return bytes;
}

bool decodeRecoveryRecords(QByteArrayView records, RecoveryData& data, QString* error)
{
    // Everything is read into this local value, so the caller's data stays untouched when a record
    // is refused.
    RecoveryData read;
    // Indexed by tag, with slot 0 unused. The range of the tag is checked below before it is used
    // as an index.
    std::array<bool, lastTag + 1> seen{};
    CompactReader in(records);
    QString reason;
    // Stops at the first reason, so the error names the earliest fault found.
    while (!in.atEnd() && reason.isEmpty()) {
        const quint16 tag = in.take<quint16>();
        const quint64 length = in.take<quint64>();
        if (in.failed()) {
            reason = QStringLiteral("a record is cut short");
        } else if (tag == 0 || tag > lastTag) {
            reason =
                QStringLiteral("it holds a record of kind %1, which no recovery file has").arg(tag);
        } else if (seen[tag]) {
            reason = QStringLiteral("it holds %1 twice").arg(recordName(Tag(tag)));
        } else if (length > quint64(in.remaining())) {
            reason = QStringLiteral("%1 is cut short").arg(recordName(Tag(tag)));
        } else {
            seen[tag] = true;
            // The result can be ignored, because a failure also fills reason, which ends the loop.
            takeRecord(Tag(tag), in.takeBytes(qsizetype(length)), read, &reason);
        }
    }
    // Runs after the loop because the records may come in any order.
    for (Tag tag : {Tag::Document, Tag::ChangedAt, Tag::Sheet, Tag::Roster, Tag::Policy}) {
        if (reason.isEmpty() && !seen[quint16(tag)])
            reason = QStringLiteral("it lacks %1").arg(recordName(tag));
    }
    if (!reason.isEmpty()) {
        setError(error, reason);
        return false;
    }
    // Only a sheet with unsaved changes has a recovery file.
    read.document.unsavedChanges = true;
    // The flag set above is not stored in the file, so it has to be set before the document is
    // handed over.
    data = std::move(read);
    return true;
}

QByteArray frameRecoveryRecords(QByteArrayView records)
{
    QByteArray bytes;
    CompactWriter out(bytes, headerSize + records.size() + checksumSize);
    out.putBytes(magic);
    out.put(version);
    out.put(quint64(records.size()));
    out.putBytes(records);
    out.finish();
    // The hash is taken over the header and the records before it is appended, so a changed length
    // or version is noticed as well.
    bytes.append(checksum(bytes));
    return bytes;
}

QByteArray encodeRecovery(const RecoveryData& data)
{
    return frameRecoveryRecords(encodeRecoveryRecords(data));
}

bool decodeRecovery(QByteArrayView bytes, RecoveryData& data, QString* error)
{
    auto refuse = [&](const QString& reason) {
        setError(error, reason);
        return false;
    };
    // From here on the header is whole: the 12 bytes after the magic hold the version and the
    // length, so neither take can run short.
    if (bytes.size() < headerSize || !bytes.startsWith(magic))
        return refuse(QStringLiteral("it is not a recovery file of Quillery"));
    CompactReader header(bytes.sliced(magic.size(), headerSize - magic.size()));
    const quint32 fileVersion = header.take<quint32>();
    const quint64 length = header.take<quint64>();
    // Checked before the length and the checksum, so a file of another version is reported as that
    // and not as damaged.
    if (fileVersion != version)
        return refuse(QStringLiteral("it is of version %1; this Quillery reads version %2")
                          .arg(fileVersion)
                          .arg(version));
    const quint64 available = quint64(bytes.size() - headerSize);
    // The length is tested alone first, so that the subtraction cannot wrap around. In a file of
    // 152 bytes 132 follow the header, so a length of 100 leaves exactly the 32 of the checksum.
    if (length > available || available - length < quint64(checksumSize))
        return refuse(QStringLiteral("it was cut short"));
    if (available - length > quint64(checksumSize))
        return refuse(QStringLiteral("it goes on after its end"));
    // The cast fits, since the length is by now known to be less than the file's own size.
    const qsizetype checked = headerSize + qsizetype(length);
    if (checksum(bytes.first(checked)) != bytes.sliced(checked))
        return refuse(QStringLiteral("its checksum does not match its content"));
    return decodeRecoveryRecords(bytes.sliced(headerSize, qsizetype(length)), data, error);
}

bool writeRecoveryFile(const QString& path, const RecoveryData& data, QString* error)
{
    SaveOptions options;
    // The target of a link at this path is left alone, and the names and contacts in the roster
    // stay readable by the owner only.
    options.links = LinkRule::ReplaceLink;
    options.ownerOnly = true;
    return saveBytesAtomically(path, encodeRecovery(data), error, options);
}

bool readRecoveryFile(const QString& path, RecoveryData& data, QString* error)
{
    // One byte more than the limit is asked for, so that a larger file shows by its size instead
    // of being taken for one that was cut short.
    const std::optional<QByteArray> bytes = readRegularFile(path, maxRecoveryFileBytes + 1, error);
    if (!bytes)
        return false;
    if (bytes->size() > maxRecoveryFileBytes) {
        // Shifting by 20 turns bytes into MiB: 2^30 becomes 1024.
        setError(error, QStringLiteral("it is larger than %1 MiB, more than any recovery file")
                            .arg(maxRecoveryFileBytes >> 20));
        return false;
    }
    return decodeRecovery(*bytes, data, error);
}
