// The package in the form file: the properties "InitMode", "FileName" and "Data".
#include <cstring>

#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/runtime/application_errors.h"
#include "platform/classes/filer.h"
#include "platform/rtl/streams.h"

void TQzPkgInfo::LoadFromStream(TStream& stream) {
    if (FInitMode != rimDFM) return;
    try {
        ReadStream(stream);
        SetModified(false);
    } catch (...) {
        HandleApplicationException(this);
    }
}

void TQzPkgInfo::SaveToStream(TStream& stream) {
    if (FInitMode != rimDFM) return;
    try {
        WriteStream(stream);
        SetModified(false);
    } catch (...) {
        HandleApplicationException(this);
    }
}

bool TQzPkgInfo::SameData(TQzPkgInfo& other) {
    // Packages in different modes, or both in files, count as different without writing anything.
    if (FInitMode != other.FInitMode || FInitMode == rimFILE) return false;
    TMemoryStream mine;
    TMemoryStream theirs;
    SaveToStream(mine);
    other.SaveToStream(theirs);
    // Sizes are compared first so that memcmp stays within both buffers; two empty streams are
    // equal without calling it.
    return mine.Size() == theirs.Size() &&
           (mine.Size() == 0 || std::memcmp(mine.Memory(), theirs.Memory(), static_cast<size_t>(mine.Size())) == 0);
}

bool TQzPkgInfo::InitModeStored(const TQzPkgInfo* ancestor) const {
    // An inherited form's package is the measure when there is one. Without it, only rimFILE on a
    // class that allows both modes is written, as the constructor already gives rimDFM there and
    // rimFILE to file-only classes.
    if (ancestor) return FInitMode != ancestor->FInitMode;
    return !FFileOnly && FInitMode == rimFILE;
}

void TQzPkgInfo::DefineProperties(TFiler& filer) {
    TComponent::DefineProperties(filer);
    TQzPkgInfo* const ancestor = As<TQzPkgInfo>(filer.Ancestor());
    // The published InitMode and FileName read these two; only writing them
    // follows the rules here.
    filer.DefineProperty(
        "InitMode", nullptr, [this](TWriter& writer) { writer.WriteIdent(GetEnumName(FInitMode)); },
        InitModeStored(ancestor));
    // Written after InitMode, because a change of mode through SetInitMode clears the file name.
    filer.DefineProperty(
        "FileName", nullptr, [this](TWriter& writer) { writer.WriteString(FFileName); },
        ancestor ? FFileName != ancestor->FFileName : !FFileName.empty());
    // Without an ancestor the property is offered unconditionally; with one, SameData first writes
    // both packages to memory and compares them.
    filer.DefineBinaryProperty(
        "Data", [this](TStream& stream) { LoadFromStream(stream); }, [this](TStream& stream) { SaveToStream(stream); },
        !ancestor || !SameData(*ancestor));
}
