// The application's properties in its form file: the privileges setting, the
// resolution and text height it was designed with, and its packages' modes,
// setup file name and data.
#include <cstring>

#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/default_sets.h"
#include "platform/classes/filer.h"
#include "platform/controls/core/screen.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/streams.h"

namespace {

// Whether the two packages would write the same data; the privileges
// package keeps its definitions in files only, yet writes them here.
bool SameStreamData(TQzPkgInfo& package, TQzPkgInfo& ancestor) {
    TMemoryStream mine;
    TMemoryStream theirs;
    package.SaveToStream(mine);
    // Both packages are written out in full, so the comparison covers exactly what the form file
    // would hold and no field has to be compared by hand.
    ancestor.SaveToStream(theirs);
    // The sizes come first, so memcmp runs only over equal lengths: 120 bytes against 118 is false
    // at once. Two empty streams are equal without calling memcmp, which must not be given a null
    // pointer even for zero bytes.
    return mine.Size() == theirs.Size() &&
           (mine.Size() == 0 || std::memcmp(mine.Memory(), theirs.Memory(), static_cast<size_t>(mine.Size())) == 0);
}

// The counterpart of the GetEnumName call in the writer below. The mode is stored by its name, so
// renaming an enumerator changes the form file format.
TQzRegisterInitMode ReadInitMode(TReader& reader) {
    return static_cast<TQzRegisterInitMode>(GetEnumValue(EnumInfo<TQzRegisterInitMode>(), reader.ReadIdent()));
}

}  // namespace

void TQzCApplication::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    // Set when the form is inherited from another one. The conditions below then write only what
    // differs from the ancestor; without one they compare with a default.
    const auto* ancestor = As<TQzCApplication>(filer.Ancestor());

    // The last argument decides whether the property is written. This one and the next two pass
    // true, so they are stored even when they match the ancestor.
    filer.DefineProperty(
        "ReadStateDisableControl",
        [this](TReader& reader) { FPrivileges->SetReadStateDisableControl(reader.ReadBoolean()); },
        [this](TWriter& writer) { writer.WriteBoolean(FPrivileges->ReadStateDisableControl()); }, true);
    // Reading fills the field, but writing takes the current screen's value, not the field. A form
    // read with 96 and saved on a screen of 120 is stored with 120.
    filer.DefineProperty(
        "PixelsPerInch", [this](TReader& reader) { FDesignPixelsPerInch = reader.ReadInteger(); },
        [](TWriter& writer) { writer.WriteInteger(Screen ? Screen->PixelsPerInch() : 96); }, true);
    filer.DefineProperty(
        "DefaultTextHeight",
        [this](TReader& reader) {
            // Read before the test, because the reader has to move past the value even when it is
            // not used; otherwise the next property would be read from the wrong place.
            const Integer height = reader.ReadInteger();
            // The library font is shared, so only the active application may change its height.
            if (GetCApplication() == this && LibraryFont()) LibraryFont()->SetHeight(height);
        },
        [](TWriter& writer) { writer.WriteInteger(LibraryFont() ? LibraryFont()->Height() : 0); }, true);

    const struct {
        const char* Name;
        TQzPkgInfo* Package;
        TQzPkgInfo* Ancestor;
    } initModes[] = {
        {"PkgSetupInitMode", FPkgSetup, ancestor ? ancestor->FPkgSetup : nullptr},
        {"PkgLanguageInitMode", FPkgLanguage, ancestor ? ancestor->FPkgLanguage : nullptr},
        {"PkgDisplayInitMode", FPkgDisplay, ancestor ? ancestor->FPkgDisplay : nullptr},
        {"PkgVarsInitMode", FPkgVars, ancestor ? ancestor->FPkgVars : nullptr},
    };
    for (const auto& mode : initModes) {
        // The callbacks capture this pointer by value and so do not depend on the loop variable.
        TQzPkgInfo* const package = mode.Package;
        // With an ancestor the mode is written when the two differ; without one, only when it is
        // rimFILE. If both are rimFILE nothing is written, and the inherited mode holds.
        filer.DefineProperty(
            mode.Name, [package](TReader& reader) { package->SetInitMode(ReadInitMode(reader)); },
            [package](TWriter& writer) { writer.WriteIdent(GetEnumName(package->InitMode())); },
            mode.Ancestor ? package->InitMode() != mode.Ancestor->InitMode() : package->InitMode() == rimFILE);
    }

    // The same rule, with the empty name as the default. If the ancestor has a name and this one
    // is empty, the empty name is written and so overrides the inherited one.
    filer.DefineProperty(
        "PkgSetupFileName", [this](TReader& reader) { FPkgSetup->SetFileName(reader.ReadString()); },
        [this](TWriter& writer) { writer.WriteString(FPkgSetup->FileName()); },
        ancestor ? FPkgSetup->FileName() != ancestor->FPkgSetup->FileName() : !FPkgSetup->FileName().empty());

    // Privileges appear here but not in the table of modes, so their data is stored without an
    // init mode.
    const struct {
        const char* Name;
        TQzPkgInfo* Package;
        TQzPkgInfo* Ancestor;
    } data[] = {
        {"PkgSetupData", FPkgSetup, ancestor ? ancestor->FPkgSetup : nullptr},
        {"PkgLanguageData", FPkgLanguage, ancestor ? ancestor->FPkgLanguage : nullptr},
        {"PkgDisplayData", FPkgDisplay, ancestor ? ancestor->FPkgDisplay : nullptr},
        {"PkgVarsData", FPkgVars, ancestor ? ancestor->FPkgVars : nullptr},
        {"PrivilegesData", FPrivileges, ancestor ? ancestor->FPrivileges : nullptr},
    };
    for (const auto& item : data) {
        TQzPkgInfo* const package = item.Package;
        // Without an ancestor the data is always written. The null test comes first because
        // SameStreamData needs both packages.
        filer.DefineBinaryProperty(
            item.Name, [package](TStream& stream) { package->LoadFromStream(stream); },
            [package](TStream& stream) { package->SaveToStream(stream); },
            !item.Ancestor || !SameStreamData(*package, *item.Ancestor));
    }
}
