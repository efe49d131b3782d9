/*
 * Keeps one process-wide list of classes that can be looked up by name in any letter case. Each
 * public function that touches the list takes its lock.
 */
#include "platform/classes/class_registry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/text.h"

namespace {
struct TClassRegistry {
    std::mutex Lock;
    std::vector<TClass> Classes;

    // Takes no lock itself: the callers already hold it, and a std::mutex must not be locked twice
    // by one thread.
    TClass Find(const String& name) const {
        for (TClass c : Classes)
            if (SameText(c->Name, name)) return c;
        return nullptr;
    }
};

TClassRegistry& Registry() {
    // Made on first use, so classes can register during static initialization in any order.
    static TClassRegistry instance;
    return instance;
}
}  // namespace

void RegisterClass(TClass c) {
    TClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    const TClass existing = r.Find(c->Name);
    if (existing == c) return;
    if (existing) throw EFilerError(String("A class named ") + c->Name + " already exists");
    r.Classes.push_back(c);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    // The classes go in one by one; if one raises, those before it stay registered.
    for (TClass c : classes) RegisterClass(c);
}

void UnRegisterClass(TClass c) {
    TClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    r.Classes.erase(std::remove(r.Classes.begin(), r.Classes.end(), c), r.Classes.end());
}

TClass GetClass(const String& name) {
    TClassRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.Lock);
    return r.Find(name);
}

TClass FindClass(const String& name) {
    const TClass c = GetClass(name);
    if (!c) throw EClassNotFound("Class " + name + " not found");
    return c;
}
