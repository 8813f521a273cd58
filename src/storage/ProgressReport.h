#pragma once

#include <QtGlobal>

#include <functional>

// Told now and then, never for every item, how far a long piece of work has
// come (`done` of `total`, in the work's own units); returns false when the
// work is to stop, as when the teacher cancels it. Work given no report just
// runs to its end.
using ProgressReport = std::function<bool(qint64 done, qint64 total)>;
