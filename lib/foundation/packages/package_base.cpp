/*
 * Holds the state that package kinds share and moves their contents between streams and the
 * virtual ReadData and WriteData. A form load ends in Loaded, which passes on to the link; the
 * link's load callback then runs LoadInitial, where a rimFILE package reads its file. Edits report
 * through Changed, which stays quiet while IsPkgLoading holds. That test relies on the link's
 * update state, so BeginUpdate and EndUpdate must be paired.
 */
#include "lib/foundation/packages/package_base.h"

#include "lib/foundation/runtime/application_errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/scope_exit.h"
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

// The static inside the function is built on first use, so the answers can be installed or asked
// for while other static objects are still being built.
TQzPkgAppHost& AppHost() {
    static TQzPkgAppHost host;
    return host;
}

}  // namespace

TQzPkgInfo::TQzPkgInfo(TComponent* owner) : TQzPkgInfo(owner, false) {}

TQzPkgInfo::TQzPkgInfo(TComponent* owner, bool fileOnly)
    : TComponent(owner),
      FLink(std::make_unique<TQzLinkEvt>(this, lnkPackage)),
      FFileOnly(fileOnly),
      FInitMode(fileOnly ? rimFILE : rimDFM),
      FFileDate(Now()) {
    FLink->OnLoaded = [this](TObject*) { LoadInitial(); };
    FLink->OnNotify = [this](Integer code, void* param) { Notify(code, param); };
    FLink->OnChange = [this](TObject*) { DeferredChange(); };
}

// Defaulted here because the header only forward-declares TQzLinkEvt, and unique_ptr needs the
// complete type to delete it.
TQzPkgInfo::~TQzPkgInfo() = default;

void TQzPkgInfo::SetInitMode(TQzRegisterInitMode value) {
    // Turned into rimFILE before the comparison, so on a file-only package any value ends at the
    // next line and FileName is kept.
    if (FFileOnly) value = rimFILE;
    if (value == FInitMode) return;
    FInitMode = value;
    FFileName.clear();
}

void TQzPkgInfo::SetFileName(const String& value) {
    if (value == FFileName) return;
    const bool loading = IsPkgLoading(this);
    if (!loading && FInitMode != rimFILE) return;
    const String previous = FFileName;
    FFileName = value;
    if (loading) return;
    // LoadFile works from FFileName, so the new name is set first and put back only if the read
    // raises. An empty name makes LoadFile return at once, leaving the contents as they are.
    TScopeFail undoOnError([&] {
        if (!ComponentState().Contains(csDesigning)) FFileName = previous;
    });
    LoadFile();
}

void TQzPkgInfo::SetDescription(const String& value) {
    if (value == FDescription) return;
    FDescription = value;
    Changed();
}

void TQzPkgInfo::BeginUpdate() { FLink->BeginUpdate(); }

void TQzPkgInfo::EndUpdate() { FLink->EndUpdate(); }

bool TQzPkgInfo::IsUpdating() const { return FLink->IsUpdating(); }

void TQzPkgInfo::Loaded() {
    TComponent::Loaded();
    FLink->Loaded();
}

void TQzPkgInfo::SetParentComponent(TComponent* value) {
    TComponent::SetParentComponent(value);
    if (!ComponentState().Contains(csLoading)) FLink->CancelFirstLoad();
}

void TQzPkgInfo::Changed() {
    if (IsPkgLoading(this)) return;
    SetModified(true);
    if (OnChange) OnChange(this);
}

void TQzPkgInfo::LoadInitial() {
    const TPkgUpdate update(*this);
    if (FInitMode == rimFILE) {
        // Caught here so that an unreadable file still lets the package end as unmodified.
        try {
            LoadFile();
        } catch (...) {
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

void TQzPkgInfo::ReadNested(TReader& reader, const TQzPkgInfo& outer) {
    FNestedIn = &outer;
    TScopeExit undo([&] { FNestedIn = nullptr; });
    ReadData(reader);
}

Word TQzPkgInfo::ReadPackage(TReader& reader, const TQzPkgFormat& format,
                             const std::function<void(Word version)>& readBody) {
    // Climbs to the outermost package being read, since a nested one has no CurrentFile of its
    // own: an image package inside a display package reports the display package's file and owner.
    const TQzPkgInfo* reporter = this;
    while (reporter->FNestedIn) reporter = reporter->FNestedIn;
    return ReadPkgStream(reader, format, reporter->OwnerName(), reporter->FCurrentFile, readBody);
}

void TQzPkgInfo::WritePackageHeader(TWriter& writer, const TQzPkgFormat& format) { WritePkgHeader(writer, format); }

String TQzPkgInfo::OwnerName() const { return Owner() ? Owner()->Name() : String(); }

void SetPkgAppHost(TQzPkgAppHost host) { AppHost() = std::move(host); }

const TQzPkgAppHost& PkgAppHost() { return AppHost(); }

bool IsPkgLoading(const TQzPkgInfo* package) {
    // Walks up the owners as long as they are packages. For an image package owned by a display
    // package that an application owns, the second round tests the display package's link and asks
    // about the application. A null package gives false.
    for (const TQzPkgInfo* p = package; p; p = As<TQzPkgInfo>(p->Owner())) {
        if (p->IsUpdating()) return true;
        const auto& applicationUpdating = PkgAppHost().ApplicationUpdating;
        if (applicationUpdating && p->Owner() && applicationUpdating(p->Owner())) return true;
    }
    return false;
}
