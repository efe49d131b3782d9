/*
 * Gives packages their shared handling of file names, updates, change notices and streams. An open
 * update, or the component's csLoading state, makes a package count as loading, and IsPkgLoading
 * extends that to the packages it owns. While loading, Changed is silent and SetFileName just
 * stores the name; LoadInitial later reads the file in rimFILE mode.
 */
#include "lib/foundation/package_base.h"

#include "lib/foundation/application_errors.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/streams.h"

QZ_PUBLISHED(TQzPkgInfo, TComponent) {
    // DefineProperties writes both, under the rules that compare them with
    // the package of an inherited form.
    prop("InitMode", &T::InitMode, &T::SetInitMode).stored(false);
    prop("FileName", &T::FileName, &T::SetFileName).stored(false);
    prop("DefaultExt", &T::DefaultExt, &T::SetDefaultExt).def("");
    prop("OnChange", &T::OnChange);
}

namespace {

// Keeps the package's update open for a scope.
class TPkgUpdate {
public:
    explicit TPkgUpdate(TQzPkgInfo& package) : FPackage(package) { FPackage.BeginUpdate(); }
    ~TPkgUpdate() { FPackage.EndUpdate(); }
    TPkgUpdate(const TPkgUpdate&) = delete;
    TPkgUpdate& operator=(const TPkgUpdate&) = delete;

private:
    TQzPkgInfo& FPackage;
};

}  // namespace

TQzPkgInfo::TQzPkgInfo(TComponent* owner) : TQzPkgInfo(owner, false) {}

TQzPkgInfo::TQzPkgInfo(TComponent* owner, bool fileOnly)
    : TComponent(owner), FFileOnly(fileOnly), FInitMode(fileOnly ? rimFILE : rimDFM), FFileDate(Now()) {}

TQzPkgInfo::~TQzPkgInfo() = default;

void TQzPkgInfo::SetInitMode(TQzRegisterInitMode value) {
    // A file-only package stays in rimFILE whatever is asked for.
    if (FFileOnly) value = rimFILE;
    if (value == FInitMode) return;
    FInitMode = value;
    // A change of mode drops the name, so InitMode has to be set before FileName.
    FFileName.clear();
}

void TQzPkgInfo::SetFileName(const String& value) {
    if (value == FFileName) return;
    const bool loading = IsPkgLoading(this);
    if (!loading && FInitMode != rimFILE) return;
    const String previous = FFileName;
    FFileName = value;
    if (loading) return;
    try {
        LoadFile();
    } catch (...) {
        // At run time a failed load brings the earlier name back; in the designer the new name
        // stays. The error goes on to the caller in both cases.
        if (!ComponentState().Contains(csDesigning)) FFileName = previous;
        throw;
    }
}

void TQzPkgInfo::SetDescription(const String& value) {
    if (value == FDescription) return;
    FDescription = value;
    Changed();
}

void TQzPkgInfo::BeginUpdate() { ++FUpdateCount; }

void TQzPkgInfo::EndUpdate() {
    // A surplus EndUpdate leaves the count at 0, so the next BeginUpdate still opens an update.
    if (FUpdateCount > 0) --FUpdateCount;
}

bool TQzPkgInfo::IsUpdating() const { return FUpdateCount > 0 || ComponentState().Contains(csLoading); }

void TQzPkgInfo::Changed() {
    if (IsPkgLoading(this)) return;
    SetModified(true);
    if (OnChange) OnChange(this);
}

void TQzPkgInfo::LoadInitial() {
    // Silences Changed until the end of the method, so loading the file here raises no OnChange.
    const TPkgUpdate update(*this);
    if (FInitMode == rimFILE) {
        try {
            LoadFile();
        } catch (...) {
            // The error is reported and goes no further: the owner's start continues without the
            // file's contents.
            HandleApplicationException(this);
        }
    }
    SetModified(false);
}

void TQzPkgInfo::ReadStream(TStream& stream) {
    stream.SetPosition(0);
    TReader reader(stream, TFiler::DefaultBufferSize);
    ReadData(reader);
}

void TQzPkgInfo::WriteStream(TStream& stream) {
    stream.SetPosition(0);
    TWriter writer(stream, TFiler::DefaultBufferSize);
    WriteData(writer);
}

Word TQzPkgInfo::ReadPackage(TReader& reader, const TQzPkgFormat& format,
                             const std::function<void(Word version)>& readBody) {
    return ReadPkgStream(reader, format, OwnerName(), FCurrentFile, readBody);
}

void TQzPkgInfo::WritePackageHeader(TWriter& writer, const TQzPkgFormat& format) { WritePkgHeader(writer, format); }

String TQzPkgInfo::OwnerName() const { return Owner() ? Owner()->Name() : String(); }

bool IsPkgLoading(const TQzPkgInfo* package) {
    // Climbs the owners until one is updating. An image package inside a display package is thus
    // silent while the display package loads; an owner that is no package ends the walk.
    for (const TQzPkgInfo* p = package; p; p = As<TQzPkgInfo>(p->Owner()))
        if (p->IsUpdating()) return true;
    return false;
}
