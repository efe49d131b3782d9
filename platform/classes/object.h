#pragma once
// TObject and class references. A class reference (TClass) is a pointer to the
// class's one TClassInfo: its name, its parent and its virtual constructor.
// The published-property table of the class hangs off the same record.
#include "platform/rtl/types.h"

class TObject;
class TPropertyTable;
struct TClassInfo;
using TClass = const TClassInfo*;

struct TClassInfo {
    const char* Name;
    TClass Parent;
    // The virtual constructor: the argument is the owner for a component, the
    // collection for a collection item, and ignored otherwise. Null for an
    // abstract class.
    TObject* (*Construct)(TObject* arg);
    // The published properties declared by this class itself (parents' not
    // included); null when the class declares none.
    TPropertyTable* (*Properties)();

    bool InheritsFrom(TClass other) const {
        for (TClass c = this; c; c = c->Parent)
            if (c == other) return true;
        return false;
    }
};

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }

    String ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass c) const { return ClassType()->InheritsFrom(c); }
    template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }
};

// The "is" and "as" tests, for pointers that may be null.
template <class T> bool Is(const TObject* o) { return o && o->Is<T>(); }
template <class T> T* As(TObject* o) { return Is<T>(o) ? static_cast<T*>(o) : nullptr; }

// Put QZ_OBJECT(Self, Parent) first in the body of every class derived from
// TObject, and QZ_DEFINE_CLASS (or one of its variants) once in its source file.
#define QZ_OBJECT(Self, ParentClass)                                              \
public:                                                                           \
    using inherited = ParentClass;                                                \
    static TClass StaticClass();                                                  \
    TClass ClassType() const override { return Self::StaticClass(); }             \
                                                                                  \
private:

// Defines the class reference. `construct` is a TObject*(*)(TObject*) or nullptr;
// `properties` a TPropertyTable*(*)() or nullptr.
#define QZ_DEFINE_CLASS_EX(Self, construct, properties)                           \
    TClass Self::StaticClass() {                                                  \
        static const TClassInfo info{#Self, Self::inherited::StaticClass(),       \
                                     construct, properties};                      \
        return &info;                                                             \
    }

#define QZ_DEFINE_CLASS(Self) QZ_DEFINE_CLASS_EX(Self, nullptr, nullptr)
