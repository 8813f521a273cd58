#pragma once

#include "JsonWriter.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>

// What one run of a qlytool command ends with: the exit status, the bytes
// for standard output (only ever on success) and the text for standard
// error.
struct CliResult
{
    static constexpr int exitSuccess = 0;
    static constexpr int exitFailure = 1; // a file or a value is at fault
    static constexpr int exitUsage = 2;   // the command line is at fault

    int exitCode = exitSuccess;
    QByteArray output;
    // A large document is written as it is made, in place of `output`: the
    // command has found every fault before, so writing it cannot fail but
    // for the output itself.
    std::function<void(JsonWriter&)> writeOutput;
    QString errorText;

    // The document, indented, UTF-8, with a final newline.
    static CliResult success(const QJsonObject& document);
    // The same layout, written by `write` straight to the output.
    static CliResult streamed(std::function<void(JsonWriter&)> write);
    // "qlytool: FILE: what is wrong" as one line.
    static CliResult failure(const QString& file, const QString& what);
    // The same line, for a note on standard error beside a success.
    static QString line(const QString& file, const QString& what);
    // Wrong usage; the dispatcher adds the usage text.
    static CliResult usageError(const QString& what);
};
