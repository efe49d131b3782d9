#pragma once
// The key a metafile writer caches a GDI object under: the object's kind
// letter followed by the bytes of its description.
#include <string>

template <class T>
std::string ObjectKey(char kind, const T& description) {
    std::string key(1, kind);
    key.append(reinterpret_cast<const char*>(&description), sizeof description);
    return key;
}
