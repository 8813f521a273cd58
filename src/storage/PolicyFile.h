#pragma once

#include "GradingPolicy.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The grading policy's side file beside a sheet ("Math.qly" has
// "Math.policy.json", named by sideFilePath): one UTF-8 JSON object,
//   { "blanks": "zero" | "notGraded",
//     "categories": [ { "name": text, "weight": whole number,
//                       "dropLowest": whole number } ],
//     "assignments": [ { "name": text, "category": text } ] }
// where every key but a category's and an entry's names is optional. A key
// not named here, a value of the wrong type or one that the policy's rules
// refuse (GradingPolicy::refusal) refuses the whole file.

// No policy needs more: an entry for each of 32767 assignments with the
// longest names comes to about 20 MB.
inline constexpr qint64 maxPolicyFileBytes = 32 * 1024 * 1024;

// The policy the bytes hold, or nothing with *error saying what is wrong
// ("the weight of category 2 (“Quizzes”) is not a whole number from 0 to
// 1000"), without the file's name, which callers give.
std::optional<GradingPolicy> decodePolicy(const QByteArray& bytes, QString* error);

// A policy file as read: Absent (no file of that name: no policy), Read
// (`policy` holds it) or Refused (`error` says why).
struct PolicyFileRead
{
    PolicyFileState state = PolicyFileState::Absent;
    std::optional<GradingPolicy> policy;
    QString error;
};

// Reads the policy file at `path`: a regular file only (a FIFO, a device or
// a folder is refused without waiting on it), at most maxPolicyFileBytes.
PolicyFileRead readPolicyFile(const QString& path);

// The policy as its file's bytes, which decodePolicy reads back as the same
// policy. Keys that hold their default (blanks as zero, no drops, an empty
// list) are left out.
QByteArray encodePolicy(const GradingPolicy& policy);

// Saves the policy as the file at `path` through the program's safe save;
// on failure the file keeps its old content and *error says why. Without a
// policy, or with one that changes no figure, no file is needed: one that
// is there (or a link of that name) is removed, and anything else of that
// name (a folder, a FIFO) is left as it is.
bool writePolicyFile(const QString& path, const std::optional<GradingPolicy>& policy,
                     QString* error);
