#pragma once
// The values of a package body are those of form streams (TReader and
// TWriter): integers of the smallest kind, short and long strings, Booleans,
// 80-bit floats, single characters as one-character strings. Beside them
// come raw blocks of bytes after their length. Lengths and counts come from
// the file, so they are checked against what the stream still holds before
// anything is allocated for them.
#include <vector>

#include "platform/rtl/types.h"

class TReader;
class TWriter;

// A count of items that each take at least `minItemSize` bytes (at least 1);
// a negative count, or more than the rest of the stream can hold, raises
// EReadError.
Integer ReadPkgCount(TReader& reader, Integer minItemSize);

// A raw block preceded by its length as an integer value.
std::vector<Byte> ReadPkgBlock(TReader& reader);
void WritePkgBlock(TWriter& writer, const std::vector<Byte>& block);
