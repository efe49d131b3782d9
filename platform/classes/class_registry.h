#pragma once
// The classes form files may name. A form file names each component's class;
// the reader finds it here and makes the component through the class's
// virtual constructor.
#include <initializer_list>

#include "platform/rtl/object.h"

// Registering a class again does nothing; registering another class under a
// name already taken (in any letter case) raises EFilerError
// "A class named %s already exists".
void RegisterClass(TClass c);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass c);

// The registered class of that name (any letter case), or null.
TClass GetClass(const String& name);
// The same, raising EClassNotFound "Class %s not found" when there is none.
TClass FindClass(const String& name);
