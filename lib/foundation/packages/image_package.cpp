/*
 * Keeps a package's images in a list that owns them and in a table indexed by Id, and keeps the
 * packages themselves in one shared list that look-ups by name reorder. Whatever removes images
 * first marks the references to them unresolved and then frees them; outside loading and shutdown
 * the references are then resolved again and the package reports a change. Reading a package
 * builds the new images aside and installs them after the whole body has been read. Writing
 * follows the order that reading expects.
 */
#include "lib/foundation/packages/image_package.h"

#include <algorithm>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/package_lock.h"
#include "lib/foundation/packages/package_values.h"
#include "lib/foundation/runtime/application_state.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/runtime/system_ids.h"
#include "lib/foundation/values/string_value.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/data_module.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TQzPkgImagesImages)

QZ_PUBLISHED(TQzPkgImages, TQzPkgInfo) { prop("PkgName", &T::PkgName, &T::SetPkgName).def(""); }

const TQzPkgFormat TQzPkgImages::Format{"QzPkgImages", 7, 39, 40};

namespace {

// The fewest bytes an image entry of any version takes: its 8 raw bytes, an
// empty class name and a data length.
constexpr Integer MinEntrySize = 12;

// Every image package, stand-alone or owned, in the order look-ups search it.
std::vector<TQzPkgImages*>& PackageList() {
    // Holds plain pointers and owns nothing: the package constructor adds its package and the
    // destructor takes it out.
    static std::vector<TQzPkgImages*> list;
    return list;
}

// A null component counts as not designing, so callers can pass an owner without testing it.
bool Designing(const TComponent* component) { return component && component->ComponentState().Contains(csDesigning); }

[[noreturn]] void RaiseIndexError(Integer index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// ---- TQzPkgImagesImages ----

TQzPkgImagesImages::TQzPkgImagesImages(TQzPkgImages* package) : FPackage(package) {}

TQzPkgImagesImages::~TQzPkgImagesImages() {
    // Must run while the images still exist, because it reads the owner of each referenced image
    // to find those of this list.
    InvalidateImageRefs(this);
    FreeAll();
}

TQzPkgImagesImage* TQzPkgImagesImages::GetItem(Integer index) const {
    if (index < 0 || index >= GetCount()) RaiseIndexError(index);
    return FItems[static_cast<size_t>(index)].get();
}

TQzPkgImagesImage* TQzPkgImagesImages::Add(Integer id) {
    // Checked before anything is added, so a refused Id leaves the list as it was.
    CheckId(id);
    TQzPkgImagesImage* image;
    {
        const TPackageLockGuard lock;
        FItems.push_back(std::make_unique<TQzPkgImagesImage>(this));
        image = FItems.back().get();
    }
    // Until here the image has Id -1 and no slot in the table, so FindById can't return it.
    image->SetId(id);
    return image;
}

void TQzPkgImagesImages::CheckId(Integer id) const {
    // FindById gives null for a negative Id, so without the range check -1 would pass as a free
    // Id.
    CheckIdRange(id);
    if (FindById(id)) RaiseErrorIdFmt(FPackage->Name(), "System", SystemMessageId::IdExists, {id});
}

void TQzPkgImagesImages::CheckIdRange(Integer id) const {
    if (id < 0) RaiseErrorIdFmt(FPackage->Name(), "System", SystemMessageId::IdIncorrect, {id});
    if (id > MaxImageId) RaiseErrorIdFmt(FPackage->Name(), "System", SystemMessageId::IdTooHigh, {id});
}

TQzPkgImagesImage* TQzPkgImagesImages::FindById(Integer id) const {
    // The table reaches only as far as the highest Id it has had to hold, so an Id beyond its end
    // is an ordinary miss.
    if (id < 0 || id >= static_cast<Integer>(FIdTable.size())) return nullptr;
    return FIdTable[static_cast<size_t>(id)];
}

// With Ids 0, 1 and 3 in use this gives 2. Without a gap it gives the table's size: 0 for an empty
// table, and 10000 when 0..9999 are all taken, which CheckIdRange refuses.
Integer TQzPkgImagesImages::GetFreeId() const {
    const auto free = std::find(FIdTable.begin(), FIdTable.end(), nullptr);
    return static_cast<Integer>(free - FIdTable.begin());
}

void TQzPkgImagesImages::Delete(Integer index) {
    if (index < 0 || index >= GetCount()) RaiseIndexError(index);
    {
        const TPackageLockGuard lock;
        // Held in a local so that the image outlives its removal from the list and the table; it
        // is freed at the end of this block, after the references to it are marked and still under
        // the lock.
        std::unique_ptr<TQzPkgImagesImage> image = std::move(FItems[static_cast<size_t>(index)]);
        FItems.erase(FItems.begin() + index);
        MoveSlot(image.get(), image->Id(), -1);
        // Always: a reference must never keep a freed image.
        InvalidateImageRefsOfImage(image.get());
    }
    // The references stay unresolved in this case, and GetImage looks them up when they are next
    // used.
    if (IsPkgLoading(FPackage) || ApplicationDestroying()) return;
    RefreshImageRefs();
    FPackage->Changed();
}

void TQzPkgImagesImages::Clear() {
    const TPackageLockGuard lock;
    if (IsPkgLoading(FPackage) || ApplicationDestroying()) {
        InvalidateImageRefs(this);
        FreeAll();
        return;
    }
    InGlobalUpdate([this] {
        // The order matters: marking reads the images and so comes before freeing, and refreshing
        // comes after it, or the references would find the old images in the table again.
        InvalidateImageRefs(this);
        FreeAll();
        RefreshImageRefs();
    });
    FPackage->Changed();
}

void TQzPkgImagesImages::Append(std::unique_ptr<TQzPkgImagesImage> image) {
    // ReadData builds images without an owner. Setting it here lets InvalidateImageRefs recognize
    // them as images of this list.
    image->FOwner = this;
    TQzPkgImagesImage* added = image.get();
    FItems.push_back(std::move(image));
    MoveSlot(added, -1, added->Id());
}

// Moving from 5 to 9 empties slot 5, grows a shorter table to 10 entries and fills slot 9. An old
// Id of -1 adds an image, a new one of -1 removes it.
void TQzPkgImagesImages::MoveSlot(TQzPkgImagesImage* image, Integer oldId, Integer newId) {
    // With two images of one Id (files may hold them) the slot is the later one's.
    if (oldId >= 0 && oldId < static_cast<Integer>(FIdTable.size()) && FIdTable[static_cast<size_t>(oldId)] == image)
        FIdTable[static_cast<size_t>(oldId)] = nullptr;
    if (newId < 0) return;
    if (newId >= static_cast<Integer>(FIdTable.size())) FIdTable.resize(static_cast<size_t>(newId) + 1, nullptr);
    FIdTable[static_cast<size_t>(newId)] = image;
}

void TQzPkgImagesImages::FreeAll() {
    // The table goes first, so FindById can't return an image that is being destroyed.
    FIdTable.clear();
    FItems.clear();
}

// ---- TQzPkgImages ----

TQzPkgImages::TQzPkgImages(TComponent* owner) : TQzPkgInfo(owner), FImages(std::make_unique<TQzPkgImagesImages>(this)) {
    SetDefaultExt("pim");
    if (!Is<TQzPkgDisplay>(owner)) Link().SetKind(lnkImages);
    PackageList().push_back(this);
    if (Designing(owner)) NotifyAllForms(mmcImagePackageChanged, reinterpret_cast<LPARAM>(this));
}

TQzPkgImages::~TQzPkgImages() {
    // Leaves the list before the images go, so no look-up through the list finds a package half
    // torn down. FImages is freed by hand so that the forms are notified after that.
    std::erase(PackageList(), this);
    FImages.reset();
    if (Designing(Owner())) NotifyAllForms(mmcImagePackageChanged, reinterpret_cast<LPARAM>(this));
}

void TQzPkgImages::SetPkgName(const String& value) {
    if (value == FPkgName) return;
    const TPackageLockGuard lock;
    // While loading, the name is stored as it comes, without the check for reserved names, the
    // move in the list or the refresh.
    if (IsPkgLoading(this)) {
        FPkgName = value;
        return;
    }
    // The application names its display package's images itself, while loading.
    if ((As<TCustomForm>(Owner()) && CompareText(value, "System") == 0) || CompareText(value, "User") == 0)
        RaiseErrorId(Name(), "System", SystemMessageId::PackageNameIncorrect);
    std::vector<TQzPkgImages*>& list = PackageList();
    // At the end of the list, a package renamed to a name already in use is found after the one
    // that had it before.
    std::erase(list, this);
    list.push_back(this);
    FPkgName = value;
    // Two groups of references are affected: those showing this package's images under the old
    // name, and those that had looked for the new name in vain. Each call marks one group, and the
    // refresh resolves both.
    InvalidateImageRefs(FImages.get());
    InvalidateUnresolvedImageRefs();
    RefreshImageRefs();
    Changed();
}

void TQzPkgImages::LoadInitial() {
    TQzPkgInfo::LoadInitial();
    // A package owned by another package stops here. Others give references that found nothing a
    // second try, but only at design time or on a data module.
    if (As<TQzPkgInfo>(Owner())) return;
    if (!Designing(this) && !As<TDataModule>(Owner())) return;
    InGlobalUpdate([] {
        InvalidateUnresolvedImageRefs();
        RefreshImageRefs();
    });
}

void TQzPkgImages::Clear() { FImages->Clear(); }

void TQzPkgImages::ReadData(TReader& reader) {
    const TPackageLockGuard lock;
    String description;
    std::vector<std::unique_ptr<TQzPkgImagesImage>> images;
    Integer editorIntegers[EditorIntegerCount];
    // The present values are the starting point because older versions lack some fields. Version 2
    // leaves all of them as they are, version 3 replaces the first ten integers, and version 5 all
    // eleven but not the booleans.
    std::copy(std::begin(FEditorIntegers), std::end(FEditorIntegers), editorIntegers);
    bool editorBooleans[EditorBooleanCount];
    std::copy(std::begin(FEditorBooleans), std::end(FEditorBooleans), editorBooleans);

    // Everything is read aside first, so that a refused stream leaves the
    // package as it was.
    ReadPackage(reader, Format, [&](Word version) {
        description = reader.ReadString();
        const Integer count = ReadPkgCount(reader, MinEntrySize);
        images.reserve(static_cast<size_t>(count));
        for (Integer i = 0; i < count; ++i) {
            // Without an owner the image touches neither the list nor the table. If a later entry
            // throws, the vector frees what was read so far.
            auto image = std::make_unique<TQzPkgImagesImage>(nullptr);
            image->ReadEntry(reader, version, true);
            images.push_back(std::move(image));
        }
        if (version >= 3)
            for (int i = 0; i < 10; ++i) editorIntegers[i] = reader.ReadInteger();
        if (version >= 4) editorIntegers[10] = reader.ReadInteger();
        if (version >= 6)
            for (bool& value : editorBooleans) value = reader.ReadBoolean();
    });

    const bool loading = IsPkgLoading(this);
    auto install = [&] {
        BeginUpdate();
        {
            TScopeExit endUpdate([&] { EndUpdate(); });
            FImages->Clear();
            FDescription = description;
            for (auto& image : images) FImages->Append(std::move(image));
            std::copy(std::begin(editorIntegers), std::end(editorIntegers), FEditorIntegers);
            std::copy(std::begin(editorBooleans), std::end(editorBooleans), FEditorBooleans);
        }
        if (!loading) {
            // Outside loading, Clear has already refreshed the references while the table was
            // empty, which left them resolved to null. They must be marked again to find the
            // images just appended.
            InvalidateUnresolvedImageRefs();
            RefreshImageRefs();
        }
        Changed();
    };
    if (loading) install();
    else InGlobalUpdate(install);
}

// The order and number of values must match what ReadData takes for the version in Format,
// including all eleven integers and both booleans.
void TQzPkgImages::WriteData(TWriter& writer) {
    WritePackageHeader(writer, Format);
    WriteStringValue(writer, Description());
    writer.WriteInteger(FImages->GetCount());
    for (Integer i = 0; i < FImages->GetCount(); ++i) FImages->GetItem(i)->WriteEntry(writer);
    for (Integer value : FEditorIntegers) writer.WriteInteger(value);
    for (bool value : FEditorBooleans) writer.WriteBoolean(value);
}

// Returns a copy, so the caller can walk it while look-ups reorder the list.
std::vector<TQzPkgImages*> ListedImagePackages() { return PackageList(); }

TQzPkgImages* FindListedImagePackage(const String& pkgName) {
    std::vector<TQzPkgImages*>& list = PackageList();
    // Without the test for a blank name, an empty one would match a package whose own name is
    // empty.
    if (list.empty() || Trim(pkgName).empty()) return nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
        TQzPkgImages* package = *it;
        if (package->ComponentState().Contains(csDestroying) || CompareText(package->PkgName(), pkgName) != 0) continue;
        // Moves the match to the front and keeps the order of the rest: finding C in A, B, C gives
        // C, A, B. Returning at once matters, as the iterator no longer points at the match.
        std::rotate(list.begin(), it, it + 1);
        return package;
    }
    return nullptr;
}
