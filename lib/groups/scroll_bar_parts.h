#pragma once
// What the buttons and thumbs of a scroll bar share, whether they belong to
// the application's configuration or to a scrolling container. Their
// backgrounds, colours, border and box width live once for both bars in a
// store (TQzCfgScrollBars, or a container's engine); only the shape and a
// button's arrow images are the part's own. Of each kind of part, only the
// vertical bar's first one writes what the store holds for both bars.
#include <memory>

#include "lib/groups/shape_groups.h"
#include "platform/controls/core/scroll_box.h"

class TQzMemoryImage;
class TQzSetBackGround;
class TQzSetColor;

// The three backgrounds of a part, in the order of their states.
enum TQzScrollBarPartState { spsUp, spsOver, spsDown };

// The settings of the parts of both bars, held once: the backgrounds of
// the buttons and thumbs of each orientation, their border, frame colours
// and box width. The configuration and each container's engine are stores.
class TQzScrollBarPartStore {
public:
    virtual bool SyncBGs() const = 0;
    // The background row of buttons or thumbs of an orientation.
    TQzSetBackGround* ButtonBG(TScrollBarKind kind, TQzScrollBarPartState state) const;
    TQzSetBackGround* ThumbBG(TScrollBarKind kind, TQzScrollBarPartState state) const;
    TQzBorderStyle ButtonsBorderStyle() const { return FButtonsBorderStyle; }
    void SetButtonsBorderStyle(TQzBorderStyle value);
    TQzSetColor* ButtonsColBox() const { return FButtonsColBox.get(); }
    TQzSetColor* ButtonsColSelBox() const { return FButtonsColSelBox.get(); }
    Integer ButtonsBoxWidth() const { return FButtonsBoxWidth; }
    void SetButtonsBoxWidth(Integer value);
    TQzBorderStyle ThumbsBorderStyle() const { return FThumbsBorderStyle; }
    void SetThumbsBorderStyle(TQzBorderStyle value);
    TQzSetColor* ThumbsColBox() const { return FThumbsColBox.get(); }
    TQzSetColor* ThumbsColSelBox() const { return FThumbsColSelBox.get(); }
    Integer ThumbsBoxWidth() const { return FThumbsBoxWidth; }
    void SetThumbsBoxWidth(Integer value);

protected:
    TQzScrollBarPartStore();
    ~TQzScrollBarPartStore();
    // The sets, made once the store's owner can hear of their changes:
    // `changed` for all but the horizontal buttons' backgrounds, which
    // report through `horzButtonChanged`.
    void CreatePartSets(const TNotifyEvent& changed, const TNotifyEvent& horzButtonChanged);
    // The horizontal backgrounds take the vertical ones.
    void CopyVertPartBGs();
    // A border style or box width of the parts changed.
    virtual void PartsChanged() = 0;

private:
    std::unique_ptr<TQzSetBackGround> FVertButtonBGs[3];
    std::unique_ptr<TQzSetBackGround> FHorzButtonBGs[3];
    TQzBorderStyle FButtonsBorderStyle = bosSingle;
    std::unique_ptr<TQzSetColor> FButtonsColBox;
    std::unique_ptr<TQzSetColor> FButtonsColSelBox;
    Integer FButtonsBoxWidth = 1;
    std::unique_ptr<TQzSetBackGround> FVertThumbBGs[3];
    std::unique_ptr<TQzSetBackGround> FHorzThumbBGs[3];
    TQzBorderStyle FThumbsBorderStyle = bosSingle;
    std::unique_ptr<TQzSetColor> FThumbsColBox;
    std::unique_ptr<TQzSetColor> FThumbsColSelBox;
    Integer FThumbsBoxWidth = 1;
};

// The kinds of part of a bar.
enum TQzScrollBarPartKind { spkButtonDec, spkButtonInc, spkThumb };

// A button or thumb: its shape, and what it shows from the store.
class TQzScrollBarPartShape : public TQzBasicShape {
    QZ_OBJECT(TQzScrollBarPartShape, TQzBasicShape)
public:
    TQzSetColor* SetColBox() const;
    void SetSetColBox(TQzSetColor* value);
    TQzSetColor* SetColSelBox() const;
    void SetSetColSelBox(TQzSetColor* value);
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    Integer BoxWidth() const;
    void SetBoxWidth(Integer value);
    // The background of a state: the vertical bar's while SyncBGs is on.
    TQzSetBackGround* BackGround(TQzScrollBarPartState state) const;

    // Form-file predicates: the backgrounds while they are the part's own
    // orientation's, the other values from the vertical bar only.
    bool SetBGsStored() const;
    bool SharedStored() const;

protected:
    TQzScrollBarPartShape(TQzScrollBarPartStore& store, TScrollBarKind kind, TQzScrollBarPartKind part);

private:
    bool IsButton() const { return FPart != spkThumb; }
    // The part of its kind that writes the store's values.
    bool IsFirstOfKind() const { return FPart != spkButtonInc; }

    TQzScrollBarPartStore& FStore;
    TScrollBarKind FKind;
    TQzScrollBarPartKind FPart;
};

// The up, down and over backgrounds of a part: a view of the store's row
// that the part's orientation and SyncBGs choose. It owns nothing.
class TQzScrollBarPartBGs : public TPersistent {
    QZ_OBJECT(TQzScrollBarPartBGs, TPersistent)
public:
    explicit TQzScrollBarPartBGs(const TQzScrollBarPartShape* part) : FPart(part) {}

    TQzSetBackGround* SetBGUp() const { return FPart->BackGround(spsUp); }
    void SetSetBGUp(TQzSetBackGround* value) { Put(spsUp, value); }
    TQzSetBackGround* SetBGDown() const { return FPart->BackGround(spsDown); }
    void SetSetBGDown(TQzSetBackGround* value) { Put(spsDown, value); }
    TQzSetBackGround* SetBGOver() const { return FPart->BackGround(spsOver); }
    void SetSetBGOver(TQzSetBackGround* value) { Put(spsOver, value); }

private:
    void Put(TQzScrollBarPartState state, TQzSetBackGround* value);

    const TQzScrollBarPartShape* FPart;
};

// The arrow images of a button; their System defaults depend on the button.
class TQzScrollBarPartImages : public TPersistent {
    QZ_OBJECT(TQzScrollBarPartImages, TPersistent)
public:
    ~TQzScrollBarPartImages() override;

    TQzMemoryImage* ImageUp() const { return FImageUp.get(); }
    void SetImageUp(TQzMemoryImage* value);
    TQzMemoryImage* ImageDown() const { return FImageDown.get(); }
    void SetImageDown(TQzMemoryImage* value);
    TQzMemoryImage* ImageOver() const { return FImageOver.get(); }
    void SetImageOver(TQzMemoryImage* value);

    void Changed();

    TNotifyEvent OnChange;

protected:
    TQzScrollBarPartImages(Integer up, Integer down, Integer over);

private:
    std::unique_ptr<TQzMemoryImage> FImageUp;
    std::unique_ptr<TQzMemoryImage> FImageDown;
    std::unique_ptr<TQzMemoryImage> FImageOver;
};
