#pragma once
// The application-wide look of the library's self-drawn scroll bars. One
// storage object (TQzCfgScrollBars) holds every value once; the vertical and
// horizontal views, their buttons, thumbs and background groups read and
// write it. Only the shape of each part and the arrow images of each button
// are kept by the part itself. SyncWidths makes the horizontal button sizes
// follow the vertical ones, SyncBGs the horizontal backgrounds. A change is
// broadcast to every form (code 38); OnChange never fires.
#include <memory>

#include "lib/groups/scroll_bar_parts.h"

class TQzCApplication;
class TQzCfgScrollBar;
class TQzCfgScrollBars;
class TQzSetBackGround;
class TQzSetColor;

enum TQzScrollBarStyle { sbsWindows, sbsCustom };
QZ_ENUM_NAMES(TQzScrollBarStyle, sbsWindows, sbsCustom)

// The backgrounds of a button or thumb of a view.
class TQzCfgScrollBarBGs : public TQzScrollBarPartBGs {
    QZ_OBJECT(TQzCfgScrollBarBGs, TQzScrollBarPartBGs)
public:
    using TQzScrollBarPartBGs::TQzScrollBarPartBGs;
};

class TQzCfgScrollBarButton;

// The arrow images of a button; their System defaults depend on the button.
class TQzCfgScrollBarImages : public TQzScrollBarPartImages {
    QZ_OBJECT(TQzCfgScrollBarImages, TQzScrollBarPartImages)
public:
    TQzCfgScrollBarImages(TQzCfgScrollBarButton* button, Integer up, Integer down, Integer over)
        : TQzScrollBarPartImages(up, down, over), FButton(button) {}

    TQzCfgScrollBarButton* Button() const { return FButton; }

private:
    TQzCfgScrollBarButton* FButton;
};

// An arrow button of a view: its own shape and images; backgrounds, colours
// and border from the storage.
class TQzCfgScrollBarButton : public TQzScrollBarPartShape {
    QZ_OBJECT(TQzCfgScrollBarButton, TQzScrollBarPartShape)
public:
    ~TQzCfgScrollBarButton() override;

    TQzCfgScrollBar* View() const { return FView; }
    // The button that decreases the position (up or left).
    bool IsDecrement() const { return FDecrement; }
    TQzCfgScrollBarImages* Images() const { return FImages.get(); }
    void SetImages(TQzCfgScrollBarImages* value);
    TQzCfgScrollBarBGs* SetBGs() const { return FSetBGs.get(); }
    void SetSetBGs(TQzCfgScrollBarBGs* value);

protected:
    TQzCfgScrollBarButton(TQzCfgScrollBar* view, bool decrement);

private:
    TQzCfgScrollBar* FView;
    bool FDecrement;
    std::unique_ptr<TQzCfgScrollBarImages> FImages;
    std::unique_ptr<TQzCfgScrollBarBGs> FSetBGs;
};

class TQzCfgScrollBarButtonDec : public TQzCfgScrollBarButton {
    QZ_OBJECT(TQzCfgScrollBarButtonDec, TQzCfgScrollBarButton)
public:
    explicit TQzCfgScrollBarButtonDec(TQzCfgScrollBar* view) : TQzCfgScrollBarButton(view, true) {}
};

class TQzCfgScrollBarButtonInc : public TQzCfgScrollBarButton {
    QZ_OBJECT(TQzCfgScrollBarButtonInc, TQzCfgScrollBarButton)
public:
    explicit TQzCfgScrollBarButtonInc(TQzCfgScrollBar* view) : TQzCfgScrollBarButton(view, false) {}
};

// The thumb of a view: its own shape; the rest from the storage.
class TQzCfgScrollBarThumb : public TQzScrollBarPartShape {
    QZ_OBJECT(TQzCfgScrollBarThumb, TQzScrollBarPartShape)
public:
    explicit TQzCfgScrollBarThumb(TQzCfgScrollBar* view);
    ~TQzCfgScrollBarThumb() override;

    TQzCfgScrollBar* View() const { return FView; }
    TQzCfgScrollBarBGs* SetBGs() const { return FSetBGs.get(); }
    void SetSetBGs(TQzCfgScrollBarBGs* value);

private:
    TQzCfgScrollBar* FView;
    std::unique_ptr<TQzCfgScrollBarBGs> FSetBGs;
};

// A view of one orientation. Only the vertical view writes the values both
// bars share; the horizontal one writes its sizes while SyncWidths is off.
class TQzCfgScrollBar : public TPersistent {
    QZ_OBJECT(TQzCfgScrollBar, TPersistent)
public:
    ~TQzCfgScrollBar() override;

    TQzCfgScrollBars* Storage() const { return FStorage; }
    TScrollBarKind Kind() const { return FKind; }
    bool IsVertical() const { return FKind == sbVertical; }

    TQzCfgScrollBarButtonDec* ButtonDec() const { return FButtonDec.get(); }
    void SetButtonDec(TQzCfgScrollBarButtonDec* value);
    TQzCfgScrollBarButtonInc* ButtonInc() const { return FButtonInc.get(); }
    void SetButtonInc(TQzCfgScrollBarButtonInc* value);
    TQzCfgScrollBarThumb* Thumb() const { return FThumb.get(); }
    void SetThumb(TQzCfgScrollBarThumb* value);
    TQzScrollBarStyle Style() const;
    void SetStyle(TQzScrollBarStyle value);
    Integer ButtonsWidth() const;
    void SetButtonsWidth(Integer value);
    Integer ButtonsHeight() const;
    void SetButtonsHeight(Integer value);
    TQzSetBackGround* SetBackGround() const;
    void SetSetBackGround(TQzSetBackGround* value);
    TQzSetBackGround* SetBGPages() const;
    void SetSetBGPages(TQzSetBackGround* value);
    TQzSetColor* SetColBox() const;
    void SetSetColBox(TQzSetColor* value);
    TQzBorderStyle BorderStyle() const;
    void SetBorderStyle(TQzBorderStyle value);
    bool SyncBGs() const;
    void SetSyncBGs(bool value);
    bool SyncWidths() const;
    void SetSyncWidths(bool value);

protected:
    TQzCfgScrollBar(TQzCfgScrollBars* storage, TScrollBarKind kind);

    bool SharedStored() const { return IsVertical(); }
    bool SizesStored() const;

private:
    void PartChanged(TObject*);

    TQzCfgScrollBars* FStorage;
    TScrollBarKind FKind;
    std::unique_ptr<TQzCfgScrollBarButtonDec> FButtonDec;
    std::unique_ptr<TQzCfgScrollBarButtonInc> FButtonInc;
    std::unique_ptr<TQzCfgScrollBarThumb> FThumb;
};

class TQzCfgVertScrollBar : public TQzCfgScrollBar {
    QZ_OBJECT(TQzCfgVertScrollBar, TQzCfgScrollBar)
public:
    explicit TQzCfgVertScrollBar(TQzCfgScrollBars* storage) : TQzCfgScrollBar(storage, sbVertical) {}
};

// Its sizes are written whenever SyncWidths is off, also at their default:
// the vertical view, read first, has already passed its sizes on to it.
class TQzCfgHorzScrollBar : public TQzCfgScrollBar {
    QZ_OBJECT(TQzCfgHorzScrollBar, TQzCfgScrollBar)
public:
    explicit TQzCfgHorzScrollBar(TQzCfgScrollBars* storage) : TQzCfgScrollBar(storage, sbHorizontal) {}
};

class TQzCfgScrollBars : public TPersistent, public TQzScrollBarPartStore {
    QZ_OBJECT(TQzCfgScrollBars, TPersistent)
public:
    explicit TQzCfgScrollBars(TQzCApplication* application);
    ~TQzCfgScrollBars() override;

    TQzCApplication* Application() const { return FApplication; }
    TQzCfgVertScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TQzCfgVertScrollBar* value);
    TQzCfgHorzScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TQzCfgHorzScrollBar* value);
    TQzCfgScrollBar* View(TScrollBarKind kind) const;

    // The stored values, as the views read and write them.
    TQzScrollBarStyle Style() const { return FStyle; }
    void SetStyle(TQzScrollBarStyle value);
    Integer ButtonWidth(TScrollBarKind kind) const;
    Integer ButtonHeight(TScrollBarKind kind) const;
    // A negative size stores 0; with SyncWidths the partner size of the other
    // orientation (vertical width and horizontal height, vertical height and
    // horizontal width) takes the same value.
    void SetButtonWidth(TScrollBarKind kind, Integer value);
    void SetButtonHeight(TScrollBarKind kind, Integer value);
    TQzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQzBorderStyle value);
    TQzSetBackGround* SetBackGround() const { return FSetBackGround.get(); }
    TQzSetBackGround* SetBGPages() const { return FSetBGPages.get(); }
    TQzSetColor* SetColBox() const { return FSetColBox.get(); }
    bool SyncBGs() const override { return FSyncBGs; }
    // On, outside loading: the horizontal backgrounds take the vertical ones.
    void SetSyncBGs(bool value);
    bool SyncWidths() const { return FSyncWidths; }
    // On, outside loading: the horizontal sizes take the vertical ones, with
    // no broadcast.
    void SetSyncWidths(bool value);

    // Broadcasts code 38 (see BroadcastConfigChange).
    void Changed();

    // Set by the application; never fired.
    TNotifyEvent OnChange;

protected:
    void PartsChanged() override { Changed(); }

private:
    bool ApplicationLoading() const;
    void SetChanged(TObject*);

    TQzCApplication* FApplication;
    std::unique_ptr<TQzCfgVertScrollBar> FVertScrollBar;
    std::unique_ptr<TQzCfgHorzScrollBar> FHorzScrollBar;
    TQzScrollBarStyle FStyle = sbsWindows;
    Integer FVertButtonHeight = 15;
    Integer FVertButtonWidth = 15;
    Integer FHorzButtonHeight = 15;
    Integer FHorzButtonWidth = 15;
    TQzBorderStyle FBorderStyle = bosNone;
    std::unique_ptr<TQzSetBackGround> FSetBackGround;
    std::unique_ptr<TQzSetBackGround> FSetBGPages;
    std::unique_ptr<TQzSetColor> FSetColBox;
    bool FSyncBGs = true;
    bool FSyncWidths = true;
    // Copying the backgrounds for SyncBGs reports once, at its end.
    bool FCopyingBGs = false;
};
