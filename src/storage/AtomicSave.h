#pragma once

#include <QString>

#include <functional>

class QIODevice;

// How every file of the program is saved: `write` fills a temporary file
// beside `path`, which then replaces `path` in one step. When `write` fails
// (it returns false and sets *error) or the disk refuses the data, `path`
// keeps its old content and *error says why.
using WriteFunction = std::function<bool(QIODevice& device, QString* error)>;
bool saveAtomically(const QString& path, const WriteFunction& write, QString* error);
