#pragma once
// The platform's scalar types, named as the library's code names them.
#include <cstdint>
#include <string>

using String = std::string;  // UTF-8; ANSI bytes are converted at the file edge
using Integer = int32_t;
using Cardinal = uint32_t;
using LongWord = uint32_t;
using LongInt = int32_t;
using Int64 = int64_t;
using UInt64 = uint64_t;
using SmallInt = int16_t;
using ShortInt = int8_t;
using Byte = uint8_t;
using Word = uint16_t;
using Single = float;
using Double = double;
using Extended = long double;
using TDateTime = double;  // days since 1899-12-30, time as the fraction
using TShortCut = uint16_t;
