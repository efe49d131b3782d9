/*
 * Lets pictures refer to an image by package name and Id, and keeps the result of the look-up
 * until something makes it doubtful. The references are registered in one shared list; when
 * packages change, the Invalidate functions mark the affected ones unresolved, and
 * RefreshImageRefs looks them up again and fires their OnChange. A marked reference that is used
 * before that is looked up by GetImage, without an event. Id -1 means no image and -2 the default
 * one.
 */
#include "lib/foundation/packages/image_references.h"

#include <algorithm>
#include <vector>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/set_names.h"
#include "lib/foundation/runtime/application_state.h"
#include "lib/foundation/runtime/qz_screen.h"
#include "lib/foundation/values/string_value.h"
#include "lib/foundation/values/text_utils.h"
#include "platform/classes/filer.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/text.h"

QZ_DEFINE_CLASS(TQzMemoryImage)

namespace {

// Every reference, in creation order. While the list is walked, a reference
// that goes away leaves a null behind, removed when the walk ends.
struct TReferenceList {
    std::vector<TQzMemoryImage*> Items;
    // Counts nested walks, as an OnChange handler may start another one. Holes can be removed only
    // when the count is back at 0, because an outer walk still relies on its index.
    int Walks = 0;
    bool HasHoles = false;
};

TReferenceList& References() {
    static TReferenceList list;
    return list;
}

// Ending the walk in the destructor keeps the count right even when a visitor throws.
class TReferenceWalk {
public:
    TReferenceWalk() { ++References().Walks; }
    ~TReferenceWalk() {
        TReferenceList& list = References();
        if (--list.Walks > 0 || !list.HasHoles) return;
        std::erase(list.Items, nullptr);
        list.HasHoles = false;
    }
    TReferenceWalk(const TReferenceWalk&) = delete;
    TReferenceWalk& operator=(const TReferenceWalk&) = delete;
};

// Calls `visit` for every reference, also those created meanwhile.
template <class F>
void ForEachReference(F visit) {
    const TReferenceWalk walk;
    std::vector<TQzMemoryImage*>& items = References().Items;
    // Goes by index and reads the size each time, because a visitor may create references and make
    // the vector reallocate, which would break iterators.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) visit(*items[i]);
}

TQzPkgImagesImage* FindImage(const String& pkgName, Integer id) {
    TQzPkgImages* package = FindImagePackage(pkgName);
    return package ? package->Images().FindById(id) : nullptr;
}

}  // namespace

TQzMemoryImage::TQzMemoryImage(const String& defaultPkgName, bool useDefault, Integer defaultId)
    : FDefaultPkgName(defaultPkgName), FDefaultId(defaultId) {
    // FUseDefault stays set when another Id is given later, which lets IdStored tell an explicit
    // -1 from a reference that has no default.
    if (useDefault) {
        FId = -2;
        FUseDefault = true;
    }
    References().Items.push_back(this);
}

std::unique_ptr<TQzMemoryImage> TQzMemoryImage::CreateForImage(TQzPkgImagesImage* image) {
    auto reference = std::make_unique<TQzMemoryImage>(String(), false, -1);
    // Starts out resolved, so it can also serve an image without a package, which no look-up by
    // name would find. Once marked unresolved it depends on the name and Id copied below.
    reference->FResolved = true;
    reference->FImage = image;
    if (image) {
        reference->FId = image->Id();
        if (image->Owner()) reference->FPkgName = image->Owner()->Package()->PkgName();
    }
    return reference;
}

TQzMemoryImage::~TQzMemoryImage() {
    TReferenceList& list = References();
    const auto it = std::find(list.Items.begin(), list.Items.end(), this);
    if (it == list.Items.end()) return;
    // Erasing during a walk would shift the later entries: if the one at index 3 went away, its
    // successor would move to 3 and the walk, going on to 4, would skip it.
    if (list.Walks > 0) {
        *it = nullptr;
        list.HasHoles = true;
    } else {
        list.Items.erase(it);
    }
}

void TQzMemoryImage::SetPkgName(const String& value) {
    // Look-ups ignore letter case, so a new spelling leads to the same package. It is stored, but
    // the resolution stays and no change is reported.
    if (CompareText(value, FPkgName) == 0) {
        FPkgName = value;
        return;
    }
    ClearResolution();
    FPkgName = value;
    Change();
}

void TQzMemoryImage::SetId(Integer value) {
    if (value == FId) return;
    ClearResolution();
    FId = value;
    Change();
}

// Sets both parts before reporting one change. Using the two single setters would run OnChange in
// between, with the new name and the old Id.
void TQzMemoryImage::SetImage(const String& pkgName, Integer id) {
    if (pkgName == FPkgName && id == FId) return;
    ClearResolution();
    FPkgName = pkgName;
    FId = id;
    Change();
}

void SetImageRef(const String& pkgName, Integer id, TQzMemoryImage& ref) { ref.SetImage(pkgName, id); }

void TQzMemoryImage::SetDefault(const String& pkgName, Integer id) {
    ClearResolution();
    FDefaultPkgName = pkgName;
    FDefaultId = id;
    // With -2, Resolve uses the default pair; FPkgName keeps its value but has no effect on the
    // look-up.
    FId = -2;
    FUseDefault = true;
    Change();
}

void TQzMemoryImage::Assign(const TPersistent* source) {
    const auto* other = As<TQzMemoryImage>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (TextEquals(FPkgName, other->FPkgName) && FId == other->FId) return;
    // The result of the look-up is taken over with its flag, which spares a look-up of the same
    // image.
    FResolved = other->FResolved;
    FImage = other->FImage;
    // The source's default becomes an explicit choice here: from a source with Id -2 and the
    // default "User", 12, this reference gets the name "User" and Id 12. Its own default pair
    // stays as it was.
    if (other->FId == -2) {
        FId = other->FDefaultId;
        FPkgName = other->FDefaultPkgName;
    } else {
        FId = other->FId;
        FPkgName = other->FPkgName;
    }
    Change();
}

TQzPkgImagesImage* TQzMemoryImage::GetImage() {
    // Returns before FResolved is set, so the look-up is still made once a display host is active.
    if (!ActiveDisplayHost()) return nullptr;
    if (!FResolved) {
        FImage = Resolve();
        FResolved = true;
    }
    // An empty image is hidden but stays resolved, so it shows up without a new look-up once it
    // has content.
    return FImage && !FImage->IsEmpty() ? FImage : nullptr;
}

TQzPkgImagesImage* TQzMemoryImage::Resolve() const {
    // An explicit name and Id that find no image give null and don't fall back on the default. The
    // default pair is used when the Id is negative or the name is blank.
    if (FId >= 0 && IsDefined()) return FindImage(FPkgName, FId);
    if (!Trim(FDefaultPkgName).empty() && FDefaultId >= 0) return FindImage(FDefaultPkgName, FDefaultId);
    return nullptr;
}

bool TQzMemoryImage::IsDefined() const {
    if (!ActiveDisplayHost()) return false;
    return (!Trim(FPkgName).empty() && FId >= 0) || FId == -2;
}

// The test for -1 has to come first, as Resolve would use the default pair for it. GetWidth and
// GetHeight do the same.
bool TQzMemoryImage::IsEmpty() { return FId == -1 || !GetImage(); }

Integer TQzMemoryImage::GetWidth() {
    if (FId == -1) return 0;
    const TQzPkgImagesImage* image = GetImage();
    return image ? image->Width() : 0;
}

Integer TQzMemoryImage::GetHeight() {
    if (FId == -1) return 0;
    const TQzPkgImagesImage* image = GetImage();
    return image ? image->Height() : 0;
}

// Takes the image as square frames side by side: 64 by 16 gives 4, while 80 by 16 (five frames)
// and 40 by 16 (no whole number) give 1. The result is at least 1, so GetStateWidth can divide by
// it.
Integer TQzMemoryImage::GetStateCount() {
    const Integer width = GetWidth();
    const Integer height = GetHeight();
    if (width <= 0 || height <= 0 || width % height != 0) return 1;
    const Integer frames = width / height;
    return frames < 5 ? frames : 1;
}

Integer TQzMemoryImage::GetStateWidth() { return GetWidth() / GetStateCount(); }

void TQzMemoryImage::DefineProperties(TFiler& filer) {
    // Reading goes through the setters, so a loaded name or Id also drops the old resolution.
    filer.DefineProperty(
        "PkgName", [this](TReader& reader) { SetPkgName(reader.ReadString()); },
        [this](TWriter& writer) { WriteStringValue(writer, FPkgName); }, PkgNameStored(filer.Ancestor()));
    filer.DefineProperty(
        "Id", [this](TReader& reader) { SetId(reader.ReadInteger()); },
        [this](TWriter& writer) { writer.WriteInteger(FId); }, IdStored(filer.Ancestor()));
}

bool TQzMemoryImage::PkgNameStored(const TPersistent* ancestor) const {
    // Against an ancestor any difference is stored, even an empty name; otherwise the inherited
    // name would come back on loading.
    if (const auto* other = As<TQzMemoryImage>(ancestor)) return other->FPkgName != FPkgName;
    return !FPkgName.empty();
}

bool TQzMemoryImage::IdStored(const TPersistent* ancestor) const {
    if (const auto* other = As<TQzMemoryImage>(ancestor)) return other->FId != FId;
    // An explicit -1 overrides a default.
    return FUseDefault ? FId >= -1 : FId >= 0;
}

void TQzMemoryImage::ClearResolution() {
    FResolved = false;
    // Unlike the Invalidate functions this also forgets the old image: the setters report the
    // change themselves, so a later refresh that finds nothing stays silent.
    FImage = nullptr;
}

void TQzMemoryImage::Change() {
    if (OnChange) OnChange(this);
}

TQzPkgImages* FindImagePackage(const String& pkgName) {
    const bool system = CompareText(pkgName, "System") == 0;
    if (system || CompareText(pkgName, "User") == 0) {
        // These two names are looked up in the active display package alone; without one the
        // result is null, and the list is not searched.
        TQzPkgDisplay* display = ActiveDisplay();
        if (!display) return nullptr;
        return system ? &display->SystemImages() : &display->UserImages();
    }
    return FindListedImagePackage(pkgName);
}

// A resolved reference's image is alive: every image is invalidated before it
// is freed. Only the pointer of a reference that is not resolved may be stale.
void InvalidateImageRefs(const TQzPkgImagesImages* list) {
    ForEachReference([&](TQzMemoryImage& ref) {
        // The pointer is left in place to tell RefreshImageRefs that the reference had an image,
        // so that losing it is reported.
        if (ref.FResolved && ref.FImage && ref.FImage->Owner() == list) ref.FResolved = false;
    });
}

void InvalidateImageRefsOfImage(const TQzPkgImagesImage* image) {
    ForEachReference([&](TQzMemoryImage& ref) {
        if (ref.FResolved && ref.FImage == image) ref.FResolved = false;
    });
}

void InvalidateUnresolvedImageRefs() {
    ForEachReference([](TQzMemoryImage& ref) {
        // Gives references whose look-up found nothing another try, for use after packages or
        // images were added. Those with an image keep it.
        if (!ref.FImage) ref.FResolved = false;
    });
}

void InvalidateAllImageRefs() {
    ForEachReference([](TQzMemoryImage& ref) { ref.FResolved = false; });
}

void RefreshImageRefs() {
    if (ApplicationDestroying() || References().Items.empty()) return;
    InGlobalUpdate([] {
        ForEachReference([](TQzMemoryImage& ref) {
            if (ref.FResolved || !ref.IsDefined()) return;
            // The old pointer may be stale here, so it is compared with null and not followed.
            const bool hadImage = ref.FImage != nullptr;
            ref.FImage = ref.Resolve();
            // Set before Change, so a handler that calls GetImage gets this result without a
            // second look-up.
            ref.FResolved = true;
            // Finding the same image again is reported too; a reference that had no image and
            // still has none stays silent.
            if (hadImage || ref.FImage) ref.Change();
        });
    });
}

void RefreshAllImageRefs() {
    InGlobalUpdate([] {
        // References already resolved to an image are not looked up again; that takes a call of
        // InvalidateAllImageRefs first.
        InvalidateUnresolvedImageRefs();
        RefreshImageRefs();
    });
}
