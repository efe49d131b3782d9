#pragma once
// The grid's bands: each column names its band by BandIndex and finds it
// again by BandId, an identity given once and never reused within a grid.
#include <memory>

#include "lib/foundation/runtime/collections.h"
#include "lib/grid/grid_geometry.h"
#include "lib/grid/grid_geometry_measure.h"
#include "lib/grid/grid_types.h"

class TQzCustomGrid;
class TQzGridBand;
class TQzMemoryImage;
class TQzMemoryLabel;
class TQzPrivilege;
class TQzSetBackGround;
class TQzSetColor;

class TQzGridBands : public TQzCollection {
    QZ_OBJECT(TQzGridBands, TQzCollection)
public:
    explicit TQzGridBands(TQzCustomGrid* grid);
    ~TQzGridBands() override;

    TQzCustomGrid* Grid() const { return FGrid; }
    TQzGridBand* Items(Integer index) const;
    TQzGridBand* Add();
    TCollectionItem* AddItem() override;
    // nil when no band has the identity.
    TQzGridBand* BandById(Integer bandId) const;
    // Gives every band without an identity the next free one; BandsIdUnique
    // stays above every identity in use.
    void EnsureBandIds();
    // Fixed bands form a run at each edge only; columns follow their bands
    // by BandId.
    void NormalizeBands();
    bool Reordering() const { return FReordering; }
    // Set while a band is being added for a column: no notification.
    bool Adding() const { return FAdding; }
    void SetAdding(bool value) { FAdding = value; }

protected:
    void Update(TCollectionItem* item) override;

private:
    TQzCustomGrid* FGrid;
    bool FReordering = false;
    bool FAdding = false;
};

class TQzGridBand : public TQzCollectionItem {
    QZ_OBJECT(TQzGridBand, TQzCollectionItem)
public:
    explicit TQzGridBand(TCollection* collection);
    ~TQzGridBand() override;

    TQzGridBands* Bands() const { return static_cast<TQzGridBands*>(Collection()); }
    TQzCustomGrid* Grid() const { return Bands()->Grid(); }

    Integer BandId() const { return FBandId; }
    void SetBandId(Integer value) { FBandId = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { Store(FCaption, value); }
    // The label's text while CaptionId is defined, else Caption.
    String ShownCaption() const;
    TQzMemoryLabel* CaptionId() const { return FCaptionId.get(); }
    void SetCaptionId(TQzMemoryLabel* value);
    // Drawn left of the caption.
    TQzMemoryImage* Image() const { return FImage.get(); }
    void SetImage(TQzMemoryImage* value);
    TQzAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQzAlignment value) { Store(FAlignment, value); }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool value) { Store(FFixed, value); }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { Store(FWidth, value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { Store(FVisible, value); }
    bool Moveable() const { return FMoveable; }
    void SetMoveable(bool value) { Store(FMoveable, value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { Store(FReadOnly, value); }
    // Level 0 hides the band; below 2 its columns are only read.
    TQzPrivilege* Privilege() const { return FPrivilege.get(); }
    void SetPrivilege(TQzPrivilege* value);
    // Visible, and the user's privilege lets him see it.
    bool IsVisibleByPrivilege() const;
    // Its columns' cells may be changed: not ReadOnly, and the privilege
    // lets the user write.
    bool IsWritable() const;
    Integer Angle() const { return FAngle; }
    void SetAngle(Integer value) { Store(FAngle, value < 0 ? 0 : value); }
    // The header's own background and caption colour, used where defined.
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetColor* SetColText() const { return FSetColText.get(); }
    void SetSetColText(TQzSetColor* value);

    // Copies a band's settings inside one grid update; the identity only
    // while the grid is in the component updating state.
    void Assign(const TPersistent* source) override;

    // ---- geometry (grid_band_geometry.cpp) ----
    // The last layout's place of the band.
    const TQzGridBandGeometry& Geometry() const;
    // Visible by privilege with a shown column, as the last layout counted.
    bool IsShown() const;
    Integer MeasureHeaderHeight(Integer width);
    // 0 without an image.
    Integer BandImageWidth() const;
    // The header cell in client coordinates.
    TRect HeaderRect() const;

protected:
    String GetDisplayName() const override;
    void DefineProperties(TFiler& filer) override;

private:
    friend class TQzGridBands;
    template <class T>
    void Store(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NotifyChanged();
    }
    void NotifyChanged();

    Integer FBandId = -1;
    String FCaption;
    TQzAlignment FAlignment = aliCenter;
    bool FFixed = false;
    Integer FWidth = 64;
    bool FVisible = true;
    bool FMoveable = true;
    bool FReadOnly = false;
    Integer FAngle = 0;
    std::unique_ptr<TQzMemoryImage> FImage;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetColor> FSetColText;
    std::unique_ptr<TQzPrivilege> FPrivilege;
    TQzGridKeptCaptionHeight FHeaderHeight;
};
