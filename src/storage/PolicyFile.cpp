/*
 * Turns a grading policy into JSON bytes and back, and keeps it in a file. Reading goes from
 * readPolicyFile to decodePolicy, which checks the shape of the JSON piece by piece through the
 * helpers and leaves the ranges and the policy as a whole to GradingPolicy::refusal. Keys outside
 * the known ones are refused, not ignored. encodePolicy leaves out what a reader takes as the
 * default, and writePolicyFile goes further: a policy that changes no figures is stored as no file
 * at all.
 */
#include "PolicyFile.h"

#include "AtomicSave.h"
#include "ErrorText.h"
#include "JsonFileBytes.h"
#include "ReasonText.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

const QString blanksKey = QStringLiteral("blanks");
const QString categoriesKey = QStringLiteral("categories");
const QString assignmentsKey = QStringLiteral("assignments");
const QString nameKey = QStringLiteral("name");
const QString weightKey = QStringLiteral("weight");
const QString dropLowestKey = QStringLiteral("dropLowest");
const QString categoryKey = QStringLiteral("category");

// The first key of `object` that is not in `allowed`; empty when there is none.
QString unknownKey(const QJsonObject& object, const QStringList& allowed)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.contains(it.key()))
            return it.key();
    }
    return QString();
}

// A JSON number without a fractional part as a whole number. Anything else
// (another type, a fraction, a number beyond any range) gives a number that
// every range of the policy's rules refuses, so that the rule refuses it in
// its own words.
int wholeNumber(const QJsonValue& value)
{
    // 25 and 25.0 give 25; 12.5, "25" and 3e9 give this value. It stands for a refusal only
    // because refusal() in decodePolicy checks the ranges afterwards, so a new whole-number field
    // needs such a range check too.
    constexpr int refused = std::numeric_limits<int>::min();
    if (!value.isDouble())
        return refused;
    const double number = value.toDouble();
    // The bound of 1e9 keeps the cast below within an int; converting a larger double would be
    // undefined.
    if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 1e9)
        return refused;
    return int(number);
}

bool readCategory(const QJsonValue& value, int index, PolicyCategory& category, QString* error)
{
    // Lists count from 0, messages from 1.
    const QString label = QStringLiteral("category %1").arg(index + 1);
    if (!value.isObject()) {
        setError(error, QStringLiteral("%1 is not an object").arg(label));
        return false;
    }
    const QJsonObject object = value.toObject();
    if (const QString key = unknownKey(object, {nameKey, weightKey, dropLowestKey});
        !key.isEmpty()) {
        setError(error, QStringLiteral("%1 has a key %2 that a category cannot have")
                            .arg(label, namedInReason(key)));
        return false;
    }
    if (!object.value(nameKey).isString()) {
        setError(error, QStringLiteral("%1 has no name (a text)").arg(label));
        return false;
    }
    category.name = object.value(nameKey).toString();
    // A missing key keeps the default of PolicyCategory, whereas a key that is present with null
    // or a text goes through wholeNumber and ends in a refusal.
    if (object.contains(weightKey))
        category.weight = wholeNumber(object.value(weightKey));
    if (object.contains(dropLowestKey))
        category.dropLowest = wholeNumber(object.value(dropLowestKey));
    return true;
}

bool readEntry(const QJsonValue& value, int index, PolicyAssignment& entry, QString* error)
{
    const QString label = QStringLiteral("assignment entry %1").arg(index + 1);
    if (!value.isObject()) {
        setError(error, QStringLiteral("%1 is not an object").arg(label));
        return false;
    }
    const QJsonObject object = value.toObject();
    if (const QString key = unknownKey(object, {nameKey, categoryKey}); !key.isEmpty()) {
        setError(error, QStringLiteral("%1 has a key %2 that an entry cannot have")
                            .arg(label, namedInReason(key)));
        return false;
    }
    // Both keys are required here, unlike a category's weight and dropLowest.
    for (const QString& key : {nameKey, categoryKey}) {
        if (!object.value(key).isString()) {
            setError(error, QStringLiteral("%1 has no %2 (a text)").arg(label, key));
            return false;
        }
    }
    entry.name = object.value(nameKey).toString();
    entry.category = object.value(categoryKey).toString();
    return true;
}

bool readBlanks(const QJsonValue& value, BlankCells& blanks, QString* error)
{
    // Compares type and text together, so "Zero", 0 and null are all refused.
    if (value == QJsonValue(QStringLiteral("zero"))) {
        blanks = BlankCells::Zero;
    } else if (value == QJsonValue(QStringLiteral("notGraded"))) {
        blanks = BlankCells::NotGraded;
    } else {
        setError(error, QStringLiteral("%1 is neither %2 nor %3")
                            .arg(namedInReason(blanksKey), namedInReason(QStringLiteral("zero")),
                                 namedInReason(QStringLiteral("notGraded"))));
        return false;
    }
    return true;
}

} // namespace

std::optional<GradingPolicy> decodePolicy(const QByteArray& bytes, QString* error)
{
    // Checked ahead of the parser so that an empty or blank file gets a plain reason instead of a
    // parse error.
    if (bytes.trimmed().isEmpty()) {
        setError(error, QStringLiteral("it is empty"));
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        setError(error, QStringLiteral("it is not UTF-8 JSON: %1 at byte %2")
                            .arg(parseError.errorString())
                            .arg(parseError.offset));
        return std::nullopt;
    }
    if (!document.isObject()) {
        setError(error, QStringLiteral("it is not a JSON object"));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    if (const QString key = unknownKey(object, {blanksKey, categoriesKey, assignmentsKey});
        !key.isEmpty()) {
        setError(error, QStringLiteral("it has a key %1 that a grading policy cannot have")
                            .arg(namedInReason(key)));
        return std::nullopt;
    }

    GradingPolicy policy;
    // Without the key, the policy keeps the default of GradingPolicy for blanks.
    if (object.contains(blanksKey) && !readBlanks(object.value(blanksKey), policy.blanks, error))
        return std::nullopt;
    // toArray() gives an empty list for any other type, so without this check a misshapen value
    // would pass as "no categories" or "no entries". A missing key does mean an empty list.
    for (const QString& key : {categoriesKey, assignmentsKey}) {
        if (object.contains(key) && !object.value(key).isArray()) {
            setError(error, QStringLiteral("%1 is not a list").arg(namedInReason(key)));
            return std::nullopt;
        }
    }
    const QJsonArray categories = object.value(categoriesKey).toArray();
    // Checked before the loop, so an overlong list is refused without reading its categories.
    if (categories.size() > GradingPolicy::maxCategories) {
        setError(error, QStringLiteral("it has %1 categories; a policy has at most %2")
                            .arg(categories.size())
                            .arg(GradingPolicy::maxCategories));
        return std::nullopt;
    }
    for (qsizetype c = 0; c < categories.size(); ++c) {
        // The new element is filled in place. If reading it fails, the half-filled policy is
        // discarded with the return.
        if (!readCategory(categories[c], int(c), policy.categories.emplace_back(), error))
            return std::nullopt;
    }
    const QJsonArray entries = object.value(assignmentsKey).toArray();
    policy.assignments.reserve(size_t(entries.size()));
    for (qsizetype e = 0; e < entries.size(); ++e) {
        if (!readEntry(entries[e], int(e), policy.assignments.emplace_back(), error))
            return std::nullopt;
    }
    // Comes last because it judges the complete policy, including the numbers that wholeNumber
    // marked as refused.
    if (const QString refusal = policy.refusal(); !refusal.isEmpty()) {
        setError(error, refusal);
        return std::nullopt;
    }
    return policy;
}

PolicyFileRead readPolicyFile(const QString& path)
{
    PolicyFileRead result;
    const QFileInfo info(path);
    // No file is not an error: the result goes back in its initial state. exists() follows links,
    // so a link whose target is gone needs the second test; it goes on to the read and is not
    // taken for a missing file.
    if (!info.exists() && !info.isSymLink())
        return result;
    // Set ahead of the steps that can fail, so each early return below carries it together with
    // the error. Only a decoded policy changes it to Read.
    result.state = PolicyFileState::Refused;
    // The extra byte shows that a file exceeds the limit, while one of exactly the limit still
    // passes.
    const std::optional<QByteArray> bytes =
        readRegularFile(path, maxPolicyFileBytes + 1, &result.error);
    if (!bytes)
        return result;
    if (bytes->size() > maxPolicyFileBytes) {
        result.error =
            QStringLiteral("it is larger than %1 MiB, more than any grading policy needs")
                .arg(maxPolicyFileBytes / (1024 * 1024));
        return result;
    }
    result.policy = decodePolicy(*bytes, &result.error);
    if (result.policy)
        result.state = PolicyFileState::Read;
    return result;
}

QByteArray encodePolicy(const GradingPolicy& policy)
{
    QJsonObject object;
    // Only this choice is written; for the other, the missing key leaves decodePolicy with the
    // default.
    if (policy.blanks == BlankCells::NotGraded)
        object.insert(blanksKey, QStringLiteral("notGraded"));
    QJsonArray categories;
    for (const PolicyCategory& category : policy.categories) {
        QJsonObject entry{{nameKey, category.name}};
        // Tests whether a weight is set, not its value: a weight of 0 is written, and an unset one
        // leaves the key out.
        if (category.weight)
            entry.insert(weightKey, *category.weight);
        // 0 means that nothing is dropped, which a missing key also says.
        if (category.dropLowest != 0)
            entry.insert(dropLowestKey, category.dropLowest);
        categories.append(entry);
    }
    if (!categories.isEmpty())
        object.insert(categoriesKey, categories);
    QJsonArray assignments;
    for (const PolicyAssignment& assignment : policy.assignments)
        assignments.append(
            QJsonObject{{nameKey, assignment.name}, {categoryKey, assignment.category}});
    if (!assignments.isEmpty())
        object.insert(assignmentsKey, assignments);
    return jsonFileBytes(object);
}

bool writePolicyFile(const QString& path, const std::optional<GradingPolicy>& policy,
                     QString* error)
{
    // No policy and one that changes no figures are treated alike: both take the file away, so
    // that an older policy does not stay in force.
    if (policy && policy->changesFigures())
        return saveBytesAtomically(path, encodePolicy(*policy), error);
    const QFileInfo info(path);
    // With nothing to remove, the wanted state is already there. A link is tested by itself
    // because isFile() follows it and is false when the target is gone, yet readPolicyFile would
    // refuse such a link.
    if (!info.isSymLink() && !info.isFile())
        return true;
    QFile file(path);
    // On a link this removes the link, not the file it leads to.
    if (!file.remove()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}
