#pragma once

#include <QtGlobal>

// The layout shared by every file the program writes: a sequence of 128-byte
// records, one value per record, little-endian numbers, texts in
// Windows-1252 and tagged values (a 2-byte type code, then the value).
namespace RecordFormat {
constexpr int recordSize = 128;
constexpr int maxTextBytes = recordSize - 2;       // after the 2-byte length
constexpr int maxTaggedTextBytes = recordSize - 4; // after the code and the length

// Type codes of a tagged value.
enum TypeCode : quint16 {
    Empty = 0,
    Whole = 2,  // 16-bit signed integer
    Single = 4, // IEEE 754 single
    Real = 5,   // IEEE 754 double
    Text = 8,   // 2-byte length, then the text
};
} // namespace RecordFormat
