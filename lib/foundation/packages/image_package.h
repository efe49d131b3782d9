#pragma once
// TQzPkgImages: the package of numbered images every picture of the library
// comes from, addressed by the package's PkgName and the image's Id. It
// stands on a form or data module on its own, or is one of the two image
// packages of a display package, and is kept in its form ("Data") or in a
// "pim" file.
#include <memory>
#include <vector>

#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/package_base.h"

class TQzPkgImages;

// Ids that programs give images lie in 0..MaxImageId.
inline constexpr Integer MaxImageId = 9999;

// The images of a package, in load or insertion order, with a table from Id
// to image.
class TQzPkgImagesImages : public TObject {
    QZ_OBJECT(TQzPkgImagesImages, TObject)
public:
    explicit TQzPkgImagesImages(TQzPkgImages* package);
    ~TQzPkgImagesImages() override;

    TQzPkgImages* Package() const { return FPackage; }
    Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
    TQzPkgImagesImage* GetItem(Integer index) const;

    // A new empty image of that Id, at the end.
    TQzPkgImagesImage* Add(Integer id);
    // Raises "System" message 22 for a negative Id, 23 above MaxImageId and
    // 24 for an Id in use, in the package's name.
    void CheckId(Integer id) const;
    // Null for an Id without image.
    TQzPkgImagesImage* FindById(Integer id) const;
    // The lowest Id without image.
    Integer GetFreeId() const;
    // Frees the image at `index`.
    void Delete(Integer index);
    // Frees every image.
    void Clear();

private:
    friend class TQzPkgImages;
    friend class TQzPkgImagesImage;

    TQzPkgImagesImages(const TQzPkgImagesImages&) = delete;
    TQzPkgImagesImages& operator=(const TQzPkgImagesImages&) = delete;

    // Raises messages 22 and 23 (CheckId).
    void CheckIdRange(Integer id) const;
    // Appends an image read from a file; it takes the slot of its Id.
    void Append(std::unique_ptr<TQzPkgImagesImage> image);
    // Moves `image` from slot `oldId` to slot `newId` (either may be -1).
    void MoveSlot(TQzPkgImagesImage* image, Integer oldId, Integer newId);
    // Frees the images one by one, the first always.
    void FreeAll();

    TQzPkgImages* FPackage;
    std::vector<std::unique_ptr<TQzPkgImagesImage>> FItems;
    std::vector<TQzPkgImagesImage*> FIdTable;
};

class TQzPkgImages : public TQzPkgInfo {
    QZ_OBJECT(TQzPkgImages, TQzPkgInfo)
public:
    static const TQzPkgFormat Format;

    // Joins the list of image packages that look-ups by name search.
    explicit TQzPkgImages(TComponent* owner);
    ~TQzPkgImages() override;

    TQzPkgImagesImages& Images() { return *FImages; }
    const TQzPkgImagesImages& Images() const { return *FImages; }

    // "User", and "System" on a form, are reserved for the application's
    // packages ("System" message 67). A rename moves the package to the end
    // of the list of image packages.
    void SetPkgName(const String& value) override;
    void LoadInitial() override;
    void Clear() override;

    // The package body, also nested in a display package's body. Reading
    // takes versions 0 to 7 and keeps the package as it was when the stream
    // is refused; writing gives version 7.
    void ReadData(TReader& reader) override;
    void WriteData(TWriter& writer) override;

private:
    static constexpr int EditorIntegerCount = 11;
    static constexpr int EditorBooleanCount = 2;

    std::unique_ptr<TQzPkgImagesImages> FImages;
    // A design-time editor's window placement, kept and written back.
    Integer FEditorIntegers[EditorIntegerCount] = {
        2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 1, 0, 0};
    bool FEditorBooleans[EditorBooleanCount] = {true, true};
};

// The stand-alone or owned image package of that name (letter case aside),
// searched from the front of the list of image packages; the one found moves
// to the front. Null for a blank name or when none matches.
TQzPkgImages* FindListedImagePackage(const String& pkgName);
// Every image package, in the order look-ups search them (most recently found first).
std::vector<TQzPkgImages*> ListedImagePackages();
