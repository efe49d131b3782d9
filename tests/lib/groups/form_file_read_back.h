#pragma once
// A control written to its form file and read back into another one: the
// tests compare every published leaf of the two.
#include <map>

#include "lib/groups/group_protocol.h"
#include "tests/support/form_file_copy.h"

struct TFormFileReadBack {
    std::map<String, String> Written;
    std::map<String, String> Read;
};

// The leaves `original` writes and those `copy` reads back, less the place
// and the name, which the copy keeps its own.
inline TFormFileReadBack ReadBackFromFormFile(TComponent* original, TComponent* copy) {
    CopyThroughFormFile(original, copy);
    TFormFileReadBack result{group_protocol::Values(original), group_protocol::Values(copy)};
    for (const char* skip : {"Left", "Top", "Name"}) {
        result.Written.erase(skip);
        result.Read.erase(skip);
    }
    return result;
}
