#pragma once

#include "CliResult.h"

#include <QString>
#include <QStringList>

#include <functional>

// One entry of qlytool's command table: how it is called, what it does, and
// the function that runs it on the arguments after the command's name.
struct CliCommand
{
    QString name;     // "dump"
    QString synopsis; // the arguments as the usage shows them: "SHEET.qly"
    QString summary;  // one line for the usage text
    std::function<CliResult(const QStringList& arguments)> run;
};
