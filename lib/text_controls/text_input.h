#pragma once
// TQzTextInput: how the memo and the rich edit take input, written once for
// both. It sits between the window class (TBase) and the control (TSelf) and
// holds the edit cycle from StartEdit to CommitChanges, the keys, the
// clipboard messages, the focus and the mouse; the control lends it its frame,
// bars and placement, and says where the two differ (see the hooks below).
// Its methods are in text_input_methods.h, instantiated once per control.
#include <functional>

#include "lib/foundation/graphics/align_info.h"
#include "platform/controls/stock/memo.h"
#include "platform/graphics/gdi_types.h"
#include "platform/rtl/events.h"
#include "platform/rtl/keys.h"
#include "platform/rtl/types.h"

class TComponent;
struct TMessage;

using TQzNotifyCanModify = TEvent<void(TObject* Sender, bool& CanModify)>;

// TSelf provides, to this class as a friend:
//   bool ChangeAllowed()            whether keys and clipboard messages may change the text
//   bool IsEditKey(key, shift)      a key down that starts an edit, or is refused
//   bool WantsSpecialKey(key)       a key the control takes from the dialog keys
//   bool PaintsOwnBackground()      the client is repainted whole when focus or place change
//   bool PrepareScroll(message)     false when the scroll is not to move the text
//   bool ChecksRequiredOnCommit()   the required check runs before the data is written
//   bool NotifiesChange()           OnChange and the host hear of a change now
//   and FollowBars, PlaceBars, PostBarRefresh and HandleBusMessage. Its frame's
//   sets, its bars, SyncBar, IsUpdating, its flags (FVisible, FEnabled,
//   FReadOnly, FSyncScrollBars), its privilege, and its placement and
//   alignment come from TQzTextControl, the control's base, which holds them.
template <class TBase, class TSelf>
class TQzTextInput : public TBase {
public:
    explicit TQzTextInput(TComponent* owner) : TBase(owner) {}

    void CommitChanges();
    void DiscardChanges();
    void Clear();

    // ---- state ----
    bool IsEditing() const { return FEditing; }
    bool IsModified() const { return FModified; }
    void SetModifiedFlag(bool value) { FModified = value; }
    // No text since creation, the last clear or the first load.
    bool IsEmptyText() const { return FEmpty; }
    // The data-aware controls clear it while their field's text is not shown.
    bool IsLoadedText() const { return FLoadedText; }
    void SetLoadedText(bool value) { FLoadedText = value; }
    // Set by a host while it fills the control: no edit events.
    bool HostLoading() const { return FHostLoading; }
    void SetHostLoading(bool value) { FHostLoading = value; }
    // Host hooks: right after OnStartEdit and after OnChange.
    std::function<void(TSelf& edit)> HostStartEdit;
    std::function<void(TSelf& edit)> HostChange;

    // ---- effective states: the control's own flags and its privilege ----
    bool IsEffectivelyVisible() const;
    bool IsEffectivelyReadOnly() const;
    bool IsAllowed();

    // ---- bars and placement ----
    void SetSyncScrollBars(bool value);
    void SetScrollBars(TScrollStyle value);
    void SetAlignHor(TQzAlignHor value);
    void SetAlignVer(TQzAlignVer value);

    TNotifyEvent OnStartEdit;
    TQzNotifyCanModify OnCanModify;

protected:
    void WndProc(TMessage& message) override;
    void Change() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char32_t& key) override;

    // The first change of an edit cycle: the edit events, then the flags.
    void BeginEdit();
    // The frame is the control's own, drawn in the non-client area.
    int Inset() const;
    void CalcNonClient(TMessage& message);
    void PaintNonClient(HDC dc);
    // The skinned bars made again for the scroll bars the control has now.
    void RebuildBars();
    // The caption label, the shadow and, in the designer, the height of EditLines.
    void LabelChanged();
    void PlaceLabel();
    void PlaceShadow();
    void SizeToLines();

    bool FFocused = false;
    bool FHovered = false;
    bool FEditing = false;
    bool FModified = false;
    bool FEmpty = true;
    bool FLoadedText = true;
    bool FCommitting = false;
    bool FHostLoading = false;
    bool FButtonPressed = false;

private:
    TSelf& Self() { return static_cast<TSelf&>(*this); }
    const TSelf& Self() const { return static_cast<const TSelf&>(*this); }
    void Entering(TMessage& message);
    void Leaving(TMessage& message);
};
