#pragma once
// TQzPkgImagesImage: one image of an image package, or the image inside a
// single-image graphic. It keeps the unchanged bytes of its graphic file with
// the name of its graphic class, its size, nine-slice skin settings and the
// optional region data of a shaped window.
#include <memory>

#include "platform/graphics/gdi_types.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/object.h"

class TMemoryStream;
class TQzPkgImagesImages;
class TReader;
class TStream;
class TWinControl;
class TWriter;

class TQzPkgImagesImage : public TObject {
    QZ_OBJECT(TQzPkgImagesImage, TObject)
public:
    // `owner` is null for the image of a single-image graphic. Its package's
    // list frees it (TQzPkgImagesImages::Delete).
    explicit TQzPkgImagesImage(TQzPkgImagesImages* owner);
    ~TQzPkgImagesImage() override;

    TQzPkgImagesImages* Owner() const { return FOwner; }

    Integer Id() const { return FId; }
    // Renumbers the image in its package's Id table.
    void SetId(Integer value);

    bool IsEmpty() const { return !FFileData; }
    // Differs after each change of the content and between any two images
    // ever made: what the pictures kept for painting are known by.
    UInt64 ContentStamp() const { return FContentStamp; }
    // The graphic file's bytes, rewound; null while empty.
    TMemoryStream* GetData() const;
    // The image as a bitmap file, rewound: the data itself for a bitmap, a
    // conversion made once for other classes; null while empty or when the
    // class is not registered.
    TMemoryStream* GetBitmapStream();
    String GetGraphicClassName() const;
    TGraphicClass GraphicClass() const { return FGraphicClass; }

    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    bool Protected() const { return FProtected; }
    void SetProtected(bool value) { FProtected = value; }
    bool Skin() const { return FSkin; }
    void SetSkin(bool value) { FSkin = value; }
    bool Flag2() const { return FFlag2; }
    void SetFlag2(bool value) { FFlag2 = value; }
    bool Flag3() const { return FFlag3; }
    void SetFlag3(bool value) { FFlag3 = value; }

    // Corner sizes of a nine-slice skin, in this order.
    enum TSkinCorner {
        scLeftTopWidth,
        scRightTopWidth,
        scLeftBottomWidth,
        scRightBottomWidth,
        scLeftTopHeight,
        scLeftBottomHeight,
        scRightTopHeight,
        scRightBottomHeight
    };
    static constexpr int SkinCornerCount = 8;
    Integer SkinCorner(TSkinCorner corner) const { return FSkinCorners[corner]; }
    void SetSkinCorner(TSkinCorner corner, Integer value) { FSkinCorners[corner] = value; }
    Integer SkinLeftTopWidth() const { return FSkinCorners[scLeftTopWidth]; }
    Integer SkinRightTopWidth() const { return FSkinCorners[scRightTopWidth]; }
    Integer SkinLeftBottomWidth() const { return FSkinCorners[scLeftBottomWidth]; }
    Integer SkinRightBottomWidth() const { return FSkinCorners[scRightBottomWidth]; }
    Integer SkinLeftTopHeight() const { return FSkinCorners[scLeftTopHeight]; }
    Integer SkinLeftBottomHeight() const { return FSkinCorners[scLeftBottomHeight]; }
    Integer SkinRightTopHeight() const { return FSkinCorners[scRightTopHeight]; }
    Integer SkinRightBottomHeight() const { return FSkinCorners[scRightBottomHeight]; }
    // Not a skin, both flags set, every corner 1.
    void ResetOptions();

    // Region data (RGNDATA) of the image's outline, and of the part cut out
    // of a shaped window.
    bool HasRegion() const { return FRegion != nullptr; }
    bool HasInnerRegion() const { return FInnerRegion != nullptr; }
    // A new region the caller owns; null when there is none.
    HRGN CreateRegion() const;
    HRGN CreateInnerRegion() const;
    // The data of `region` (image coordinates) taken as the outline, or as
    // the inner region; nil drops it.
    void SetRegion(HRGN region);
    void SetInnerRegion(HRGN region);
    // The image's region becomes the window region of `control` when it has a
    // window; otherwise it goes to `region` (when given), owned by the caller.
    void ApplyImageRegion(TWinControl* control, HRGN* region) const;

    // The whole of `stream` as the file of a `graphicClass` graphic; the
    // settings go back to their defaults. Nothing when either is null.
    void LoadFromGraphicStream(TStream* stream, TGraphicClass graphicClass);
    // ".imqz" files in the single-image format, others by the graphic class
    // registered for their extension.
    void LoadFromFile(const String& fileName);
    // The single-image format, from and to the stream's current position.
    // Saving an empty image writes nothing; loading keeps the Id.
    void LoadFromStream(TStream* stream);
    void SaveToStream(TStream& stream) const;

    // An image entry of `version`; the Id is taken from it only with `takeId`.
    // The entry is read whole before anything of the image changes.
    void ReadEntry(TReader& reader, Integer version, bool takeId);
    // Always the newest layout.
    void WriteEntry(TWriter& writer) const;

    // Everything but the Id and the protection, from `source`.
    static void CopyPkgImage(TQzPkgImagesImage& dest, const TQzPkgImagesImage& source);

private:
    friend class TQzPkgImagesImages;

    TQzPkgImagesImage(const TQzPkgImagesImage&) = delete;
    TQzPkgImagesImage& operator=(const TQzPkgImagesImage&) = delete;

    // Everything but the owner and the Id, from `source` (a scratch image).
    void TakeContent(TQzPkgImagesImage& source);
    // Takes the size from the data when the class is known.
    void ComputeSize();
    // Lets the references to this image resolve again and reports the change
    // to the package.
    void ContentChanged();
    // The context of errors about this image.
    String ErrorContext() const;

    TQzPkgImagesImages* FOwner;
    Integer FId = -1;
    std::unique_ptr<TMemoryStream> FFileData;
    std::unique_ptr<TMemoryStream> FBitmapData;
    std::unique_ptr<TMemoryStream> FRegion;
    std::unique_ptr<TMemoryStream> FInnerRegion;
    String FGraphicClassName;
    TGraphicClass FGraphicClass = nullptr;
    Integer FWidth = 0;
    Integer FHeight = 0;
    bool FProtected = false;
    bool FSkin = false;
    bool FFlag2 = true;
    bool FFlag3 = true;
    Integer FSkinCorners[SkinCornerCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    UInt64 FContentStamp;
};
