#pragma once
// The packages a sample program keeps inside its main form: the builder
// writes each package's stream into a generated source, and the form reads
// them back from there when it is created, so the program needs no package
// files beside it (only its variables file).
#include <cstddef>

#include "platform/rtl/types.h"

class TComponent;
class TQzCApplication;
class TQzPkgImages;
class TQzPkgInfo;

struct TStoredPackage {
    const unsigned char* Bytes = nullptr;
    size_t Size = 0;
};

// The "Images" picture behind the controls of MdiSample's child windows, and
// the background set that stretches it over each child.
inline constexpr Integer MdiChildBackdrop = 10;
inline constexpr const char* MdiChildBackGround = "sb12";

struct TStoredPackages {
    TStoredPackage Setup;
    TStoredPackage Language;
    TStoredPackage Display;
    TStoredPackage Privileges;
    TStoredPackage Images;
};

// The package's data replaced by the stored stream.
void ReadStoredPackage(TQzPkgInfo& package, const TStoredPackage& stored);

// The application component "QzCApplication1" with the stored setup,
// language, display and privileges packages, keeping its variables in the
// file `variablesFile`.
TQzCApplication* NewStoredApplication(TComponent* owner, const TStoredPackages& stored, const String& variablesFile);
// The image package "QzPkgImages1" with the stored images, as the package
// "Images" the forms name.
TQzPkgImages* NewStoredImages(TComponent* owner, const TStoredPackages& stored);
