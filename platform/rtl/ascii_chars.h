#pragma once
// The ASCII character classes the parsers and conversions share: a decimal
// digit, and a blank (a space or any control character).

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
