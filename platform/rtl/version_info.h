#pragma once
// The version information a program file carries: a translation (language
// and code page) and the strings CompanyName, FileDescription, FileVersion,
// InternalName, LegalCopyright, OriginalFilename, ProductName, ProductVersion
// and Comments. Programs get theirs from qz_version_info() in their CMake file.
#include <cstdint>

#include "platform/rtl/types.h"

// The size of the block GetFileVersionInfo fills for `fileName`; 0 when the
// file cannot be read or carries no (sound) version information. `handle`,
// when given, is set to 0.
uint32_t GetFileVersionInfoSize(const char* fileName, uint32_t* handle);
// Copies the block into `data` (at most `length` bytes); False when the file
// has no version information or `length` is too small for the whole block.
bool GetFileVersionInfo(const char* fileName, uint32_t handle, uint32_t length, void* data);
// Looks up `subBlock` in a filled block: "\VarFileInfo\Translation" gives the
// language and code page as two 16-bit words (4 bytes); "\StringFileInfo\" +
// eight hex digits of language and code page + "\" + key gives the value as a
// zero-terminated string and its length in characters, the zero counted.
// Names compare without regard to case, as they always have.
bool VerQueryValue(const void* block, const char* subBlock, void** buffer, uint32_t* length);
