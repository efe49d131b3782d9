#pragma once
// TQzMemoryImage: how controls refer to a picture, by package name and image
// number. "System" and "User" are the image packages of the active
// application's display package; any other name is a stand-alone image
// package. A reference may carry a default that applies while its own value
// is incomplete. Each reference caches its resolution; the image packages
// invalidate and refresh the caches when their contents change.
#include <memory>

#include "platform/classes/persistent.h"
#include "platform/rtl/events.h"

class TQzPkgImages;
class TQzPkgImagesImage;
class TQzPkgImagesImages;

class TQzMemoryImage : public TPersistent {
    QZ_OBJECT(TQzMemoryImage, TPersistent)
public:
    // With `useDefault` the reference starts on its default (Id -2).
    TQzMemoryImage(const String& defaultPkgName, bool useDefault, Integer defaultId);
    // Resolved to `image`, named after it, without default.
    static std::unique_ptr<TQzMemoryImage> CreateForImage(TQzPkgImagesImage* image);
    ~TQzMemoryImage() override;

    const String& PkgName() const { return FPkgName; }
    // A change of letter case only keeps the resolution and fires nothing.
    void SetPkgName(const String& value);
    // -1: no image of its own; -2: the default.
    Integer Id() const { return FId; }
    void SetId(Integer value);
    const String& DefaultPkgName() const { return FDefaultPkgName; }
    Integer DefaultId() const { return FDefaultId; }
    bool UseDefault() const { return FUseDefault; }

    // Both at once; nothing when both are equal (the name compared exactly).
    void SetImage(const String& pkgName, Integer id);
    // A new default, taken at once (Id -2).
    void SetDefault(const String& pkgName, Integer id);
    // Another reference's value; one on its default gives that default as
    // this reference's own value.
    void Assign(const TPersistent* source) override;

    // The image the reference resolves to; null for an empty image, a missing
    // package or image, or without an active application.
    TQzPkgImagesImage* GetImage();
    // An active application exists and the reference names an image of its
    // own (a package name and an Id of 0 or more) or uses its default.
    bool IsDefined() const;
    // Id -1, or nothing with data resolves.
    bool IsEmpty();
    Integer GetWidth();
    Integer GetHeight();
    // Equal frames side by side: W div H when W is a multiple of H below 5
    // times H, else 1.
    Integer GetStateCount();
    Integer GetStateWidth();

    TNotifyEvent OnChange;

protected:
    // "PkgName" and "Id".
    void DefineProperties(TFiler& filer) override;

private:
    friend void InvalidateImageRefs(const TQzPkgImagesImages* list);
    friend void InvalidateImageRefsOfImage(const TQzPkgImagesImage* image);
    friend void InvalidateUnresolvedImageRefs();
    friend void InvalidateAllImageRefs();
    friend void RefreshImageRefs();

    TQzMemoryImage(const TQzMemoryImage&) = delete;
    TQzMemoryImage& operator=(const TQzMemoryImage&) = delete;

    void ClearResolution();
    void Change();
    TQzPkgImagesImage* Resolve() const;
    bool PkgNameStored(const TPersistent* ancestor) const;
    bool IdStored(const TPersistent* ancestor) const;

    String FPkgName;
    Integer FId = -1;
    String FDefaultPkgName;
    Integer FDefaultId = -1;
    bool FUseDefault = false;
    bool FResolved = false;
    TQzPkgImagesImage* FImage = nullptr;
};

// The image a reference resolves to; nil without a reference or an image.
inline TQzPkgImagesImage* ResolvedImage(TQzMemoryImage* image) { return image ? image->GetImage() : nullptr; }

// TQzMemoryImage::SetImage on `ref`.
void SetImageRef(const String& pkgName, Integer id, TQzMemoryImage& ref);

// The image package of that name: "System" and "User" (any letter case) are
// those of the active application's display package; another name is
// searched among the stand-alone packages, and the one found moves to the
// front, so that the packages used last are found first.
TQzPkgImages* FindImagePackage(const String& pkgName);

// Forget the resolutions into `list`, of `image`, or of the references that
// found nothing, so that they resolve again.
void InvalidateImageRefs(const TQzPkgImagesImages* list);
void InvalidateImageRefsOfImage(const TQzPkgImagesImage* image);
void InvalidateUnresolvedImageRefs();
// Forget every resolution (a new setup may change them all).
void InvalidateAllImageRefs();
// Resolves again, in one global update, every defined reference whose
// resolution was forgotten; fires OnChange where an image was or now is found.
void RefreshImageRefs();
// InvalidateUnresolvedImageRefs and RefreshImageRefs in one global update.
void RefreshAllImageRefs();
