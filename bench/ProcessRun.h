#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <optional>

// Runs `command` (the program, then its arguments) through quillery_measure
// once per iteration: the iteration's time is the program's wall-clock time,
// and the counter "peak_MB" the least peak memory of its runs. A program
// that does not run to success skips the benchmark with an error. Each
// iteration starts with a launch that is not counted, which brings the
// program's files and those it reads back into memory. With `launches`
// above one the program runs that many times an iteration and the median
// counts: a start of a few milliseconds is a few page faults and a
// wait for a core away from twice itself, and the fastest of a few such
// launches is as much a matter of luck as the slowest.
void runMeasured(benchmark::State& state, const QStringList& command, int launches = 1);

// Runs one of the benchmark's own programs and returns the `fieldCount`
// fields of the line it prints, split at spaces; nothing when it does not
// end within `timeoutMs` with status 0 or prints another number of fields.
std::optional<QList<QByteArray>> runForFields(const QString& program, const QStringList& arguments,
                                              qsizetype fieldCount, int timeoutMs);
