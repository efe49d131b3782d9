/*
 * Implements a splitter bar that resizes the neighbour docked on the same side of the parent.
 * Pressing the mouse finds that neighbour, works out the largest size it may take and opens a
 * device context on the form. Moving the mouse only shifts an inverted line, and releasing it
 * applies the size. FControl doubles as the drag flag: it is set on press and cleared in
 * StopSizing, and painting, hot tracking and mouse handling all depend on it. In the advanced
 * style a click on the knob switches between the minimum size and the remembered one. Master
 * messages save and restore this state through the form companion.
 */
#include "lib/panels/splitter.h"

#include <algorithm>

#include "lib/application/application_services.h"
#include "lib/application/form_companion.h"
#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/form.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/raster_ops.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzCustomSplitter)

QZ_PUBLISHED(TQzSplitter, TQzCustomSplitter) {
    // The def values here repeat the initial values of the matching fields in the class, so change
    // both together. Position is not stored because it is computed from the neighbour's current
    // size.
    prop("Align", &T::Align, &T::SetAlign).def(alLeft);
    prop("MinSizeMain", &T::MinSizeMain, &T::SetMinSizeMain).def(30);
    prop("MinSizeSlave", &T::MinSizeSlave, &T::SetMinSizeSlave).def(30);
    prop("Beveled", &T::Beveled, &T::SetBeveled).def(true);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Position", &T::Position, &T::SetPosition).stored(false);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Style", &T::Style, &T::SetStyle).def(sstNormal);
    prop("SetColKnobFlat", &T::SetColKnobFlat, &T::SetSetColKnobFlat);
    prop("SetColKnob", &T::SetColKnob, &T::SetSetColKnob);
    prop("SetColKnobOver", &T::SetColKnobOver, &T::SetSetColKnobOver);
    prop("SetBGKnob", &T::SetBGKnob, &T::SetSetBGKnob);
    prop("SetBGKnobOver", &T::SetBGKnobOver, &T::SetSetBGKnobOver);
    prop("OnStartMove", &T::OnStartMove);
    prop("OnMoved", &T::OnMoved);
    prop("OnLoadRegistry", &T::OnLoadRegistry);
}

TQzCustomSplitter::TQzCustomSplitter(TComponent* owner) : TGraphicControl(owner) {
    FLink = std::make_unique<TQzLinkEvt>(this, lnkControl);
    // Every owned colour, background and caption object reports to FLink->Changed, and FLink's own
    // OnChange leads to UpdateState. A newly added object needs the same handler, or its changes
    // will not repaint the bar.
    const TNotifyEvent changed = [this](TObject* sender) { FLink->Changed(sender); };
    FLink->OnChange = [this](TObject*) { UpdateState(); };
    FSetBackGround = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBackGround->OnChange = changed;
    FCaptionId = std::make_unique<TQzMemoryLabel>("", false, -1);
    FCaptionId->OnChange = changed;
    FSetColKnob = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_TextDisShadow"));
    FSetColKnobOver = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_TextDisLight"));
    FSetColKnobFlat = std::make_unique<TQzSetColor>(FindDefaultSetColor("Dft_TextDisShadow"));
    FSetBGKnob = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BackGround"));
    FSetBGKnobOver = std::make_unique<TQzSetBackGround>(FindDefaultSetBackGround("Dft_BGMDark"));
    for (TQzSetColor* set : {FSetColKnob.get(), FSetColKnobOver.get(), FSetColKnobFlat.get()}) set->OnChange = changed;
    FSetBGKnob->OnChange = changed;
    FSetBGKnobOver->OnChange = changed;
    // The base method is called directly because FAlign already starts as alLeft: the class's own
    // SetAlign would see no change and return before telling the base class.
    TControl::SetAlign(alLeft);
    SetWidth(10);
    SetCursor(crHSplit);
    SetParentColor(false);
    SetParentFont(false);
    SetParentShowHint(false);
    SetShowHint(true);
}

TQzCustomSplitter::~TQzCustomSplitter() {
    if (FControl) ReleaseLineDC();
}

void TQzCustomSplitter::Loaded() {
    inherited::Loaded();
    FLink->Loaded();
}

void TQzCustomSplitter::UpdateState() {
    if (FCaptionId->IsDefined()) SetHint(FCaptionId->GetHint());
    Invalidate();
}

// Does nothing while the component is loading, so setters called then do not each trigger an
// update.
void TQzCustomSplitter::Refresh() {
    if (!ComponentState().Contains(csLoading)) UpdateState();
}

// ---------------------------------------------------------------- setters

void TQzCustomSplitter::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    TControl::SetAlign(value);
    if (ComponentState().Contains(csLoading)) return;
    // Only the opposite split cursor is exchanged, so a cursor chosen by the user survives. Going
    // from alLeft to alTop turns crHSplit into crVSplit, while any other cursor stays as it is.
    if (!Horizontal() && Cursor() == crVSplit) SetCursor(crHSplit);
    else if (Horizontal() && Cursor() == crHSplit) SetCursor(crVSplit);
}

// The neighbour's minimum is at least 1, in line with SetPosition, which also never sets a size
// below 1. The client's minimum may be 0, which means this splitter reserves no room for it.
void TQzCustomSplitter::SetMinSizeMain(Integer value) { FMinSizeMain = std::max<Integer>(value, 1); }
void TQzCustomSplitter::SetMinSizeSlave(Integer value) { FMinSizeSlave = std::max<Integer>(value, 0); }

void TQzCustomSplitter::SetBeveled(bool value) {
    if (value == FBeveled) return;
    FBeveled = value;
    Refresh();
}

void TQzCustomSplitter::SetStyle(TQzxSplitterStyle value) {
    FStyle = value;
    Refresh();
}

// These setters pass the value to the owned object's Assign and never replace the pointer, so the
// objects wired up in the constructor stay in use for the splitter's whole life.
void TQzCustomSplitter::SetSetBackGround(TQzSetBackGround* value) { FSetBackGround->Assign(value); }
void TQzCustomSplitter::SetCaptionId(TQzMemoryLabel* value) { FCaptionId->Assign(value); }
void TQzCustomSplitter::SetSetColKnob(TQzSetColor* value) { FSetColKnob->Assign(value); }
void TQzCustomSplitter::SetSetColKnobOver(TQzSetColor* value) { FSetColKnobOver->Assign(value); }
void TQzCustomSplitter::SetSetColKnobFlat(TQzSetColor* value) { FSetColKnobFlat->Assign(value); }
void TQzCustomSplitter::SetSetBGKnob(TQzSetBackGround* value) { FSetBGKnob->Assign(value); }
void TQzCustomSplitter::SetSetBGKnobOver(TQzSetBackGround* value) { FSetBGKnobOver->Assign(value); }

// ---------------------------------------------------------------- neighbours

TControl* TQzCustomSplitter::FindControl() const {
    if (!Parent()) return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        // Other splitters are skipped, so two bars side by side never resize each other. Touching
        // means exactly equal edges: with alLeft, a control at Left 0 and Width 200 matches a
        // splitter at Left 200, but not one at 201.
        if (c == this || dynamic_cast<TQzCustomSplitter*>(c) || c->Align() != FAlign) continue;
        const bool touches = (FAlign == alLeft && c->Left() + c->Width() == Left()) ||
                             (FAlign == alRight && Left() + Width() == c->Left()) ||
                             (FAlign == alTop && c->Top() + c->Height() == Top()) ||
                             (FAlign == alBottom && Top() + Height() == c->Top());
        if (touches) return c;
    }
    return nullptr;
}

TControl* TQzCustomSplitter::FindClientControl() const {
    if (!Parent()) return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (Parent()->Controls(i)->Align() == alClient) return Parent()->Controls(i);
    return nullptr;
}

// Takes the largest of the client's own minimum constraint and the MinSizeSlave of each splitter
// that borders it, this one included. With MinWidth 50 and bordering splitters asking for 30 and
// 80, the result is 80. A control that is not a TWinControl starts from 0. Both client and
// Parent() must be non-null.
Integer TQzCustomSplitter::ClientMinSize(TControl* client) const {
    const bool windowed = dynamic_cast<TWinControl*>(client) != nullptr;
    Integer result = !windowed      ? 0
                     : Horizontal() ? client->Constraints()->MinHeight()
                                    : client->Constraints()->MinWidth();
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TQzCustomSplitter*>(Parent()->Controls(i));
        if (!other) continue;
        const bool borders = Horizontal()
                                 ? (other->Align() == alTop && other->Top() + other->Height() == client->Top()) ||
                                       (other->Align() == alBottom && client->Top() + client->Height() == other->Top())
                                 : (other->Align() == alLeft && other->Left() + other->Width() == client->Left()) ||
                                       (other->Align() == alRight && client->Left() + client->Width() == other->Left());
        if (borders) result = std::max(result, other->MinSizeSlave());
    }
    return result;
}

Integer TQzCustomSplitter::Position() const {
    TControl* neighbour = FindControl();
    if (!neighbour) return 0;
    return Horizontal() ? neighbour->Height() : neighbour->Width();
}

void TQzCustomSplitter::SetPosition(Integer value) {
    // Only this lower bound applies here. The minimum and maximum sizes are enforced during a
    // drag, in CalcSplitSize, not for positions set from code.
    if (value <= 0) value = 1;
    TControl* c = FindControl();
    if (!c || value == Position()) return;
    switch (FAlign) {
        case alTop: c->SetBounds(c->Left(), c->Top(), c->Width(), value); break;
        // Bottom and right neighbours must move as well as resize to hold their outer edge. For
        // alRight, a neighbour at Left 500 and Width 100 set to 150 goes to Left 450, so its right
        // edge stays at 600.
        case alBottom: c->SetBounds(c->Left(), c->Top() + c->Height() - value, c->Width(), value); break;
        case alLeft: c->SetBounds(c->Left(), c->Top(), value, c->Height()); break;
        case alRight: c->SetBounds(c->Left() + c->Width() - value, c->Top(), value, c->Height()); break;
        default: break;
    }
}

// ---------------------------------------------------------------- dragging

void TQzCustomSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button != mbLeft) return;
    inherited::MouseDown(button, shift, x, y);
    // From here on a non-null FControl marks a running drag. Without a neighbour no drag starts,
    // and the later mouse handlers skip their sizing code.
    FControl = FindControl();
    if (!FControl) return;
    FDownX = x;
    FDownY = y;
    TControl* client = FindClientControl();
    const Integer reserved = client ? ClientMinSize(client) : 0;
    Integer taken = 0;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        if (!c->Visible()) continue;
        if (Horizontal() && (c->Align() == alTop || c->Align() == alBottom)) taken += c->Height();
        if (!Horizontal() && (c->Align() == alLeft || c->Align() == alRight)) taken += c->Width();
    }
    // The neighbour's own size is part of taken, so it is added back. With a client width of 800,
    // a neighbour of 200, this bar of 10, a right-aligned panel of 150 and 30 reserved, taken is
    // 360 and the limit is 800 - 30 - 360 + 200 = 610.
    FMaxSize = (Horizontal() ? Parent()->ClientHeight() : Parent()->ClientWidth()) - reserved - taken +
               (Horizontal() ? FControl->Height() : FControl->Width());
    // The order matters: CalcSplitSize sets the offset that DrawLine uses, and AllocateLineDC sets
    // both the device context and FParentForm, which the next test reads.
    CalcSplitSize(x, y);
    AllocateLineDC();
    if (FParentForm && FParentForm->ActiveControl()) {
        // A graphic control cannot have the keyboard focus, so the focused control's key handler
        // is borrowed to catch Escape during the drag. StopSizing puts the saved handler back.
        FActiveControl = FParentForm->ActiveControl();
        FOldKeyDown = FActiveControl->OnKeyDown;
        FActiveControl->OnKeyDown = TEvent<void(TObject*, Word&, TShiftState)>(this, &TQzCustomSplitter::FocusKeyDown);
    }
    DrawLine();
    try {
        if (OnStartMove) OnStartMove(this);
    } catch (const Exception&) {
        // The drag goes on.
    }
}

// Turns the mouse position into a line offset (FSplit) and a neighbour size (FNewSize). The bar
// itself does not move until the button is released, so x and y can be compared with the press
// point throughout. FControl must be set.
void TQzCustomSplitter::CalcSplitSize(int x, int y) {
    FSplit = Horizontal() ? y - FDownY : x - FDownX;
    Integer size = 0;
    switch (FAlign) {
        case alTop: size = FControl->Height() + FSplit; break;
        case alBottom: size = FControl->Height() - FSplit; break;
        case alLeft: size = FControl->Width() + FSplit; break;
        case alRight: size = FControl->Width() - FSplit; break;
        default: break;
    }
    // The minimum is applied last, so it wins when the maximum is smaller, as in a very narrow
    // parent.
    FNewSize = std::max(std::min(size, FMaxSize), FMinSizeMain);
    if (FNewSize == size) return;
    // The line stops at the limit.
    if (FAlign == alBottom || FAlign == alRight) FSplit += size - FNewSize;
    else FSplit += FNewSize - size;
}

void TQzCustomSplitter::AllocateLineDC() {
    FParentForm = GetParentForm(this);
    if (!FParentForm) return;
    // The context belongs to the form, not to the bar, because the line has to travel across
    // neighbouring controls. DCX_CLIPCHILDREN is absent, so child windows do not cut the line off,
    // and DCX_LOCKWINDOWUPDATE allows drawing even while window updates are locked.
    FLineDC = GetDCEx(FParentForm->Handle(), nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
}

void TQzCustomSplitter::ReleaseLineDC() {
    // FParentForm must still be the form the context was taken from. Clearing FLineDC afterwards
    // makes a repeated call harmless.
    if (FLineDC && FParentForm) ReleaseDC(FParentForm->Handle(), FLineDC);
    FLineDC = nullptr;
}

void TQzCustomSplitter::DrawLine() {
    // PATINVERT inverts the pixels, so a second call with the same FSplit erases the line. Calls
    // must therefore come in pairs with no change of offset in between. The flag flips even
    // without a device context, so it always tells whether the number of calls is odd.
    FLineVisible = !FLineVisible;
    if (!FLineDC || !FParentForm) return;
    TPoint p{Left(), Top()};
    if (Horizontal()) p.Y = Top() + FSplit;
    else p.X = Left() + FSplit;
    // The conversion goes through screen coordinates because the parent may be nested at some
    // depth inside the form that owns the device context.
    p = FParentForm->ScreenToClient(Parent()->ClientToScreen(p));
    PatBlt(FLineDC, p.X, p.Y, Width(), Height(), PATINVERT);
}

void TQzCustomSplitter::MouseMove(TShiftState shift, int x, int y) {
    inherited::MouseMove(shift, x, y);
    if (FControl) {
        // Moving during a drag ends the collapsed state, and dropping the hot state makes MouseUp
        // apply the drag instead of treating the release as a knob click.
        FMinimized = false;
        SetHot(false);
        // The old line has to be erased before CalcSplitSize changes FSplit; otherwise the second
        // inversion would land elsewhere and leave a trace.
        DrawLine();
        CalcSplitSize(x, y);
        DrawLine();
    } else if (FStyle == sstAdvanced) {
        TRect knob;
        GetKnobRect(knob);
        SetHot(PtInRect(knob, TPoint{x, y}));
    }
}

void TQzCustomSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    inherited::MouseUp(button, shift, x, y);
    if (FStyle == sstAdvanced && FHot) {
        FMinimized = !FMinimized;
        if (FMinimized) {
            // The size must be read before SetPosition shrinks the neighbour, since the next click
            // on the knob returns to this value.
            FOldPos = Position();
            SetPosition(FMinSizeMain);
        } else {
            SetPosition(FOldPos);
        }
        Invalidate();
        // Only a drag has a line on screen and a context to draw it on.
        if (FControl) DrawLine();
        StopSizing();
    } else if (FControl) {
        DrawLine();
        // Alignment is suspended while the neighbour's bounds change and resumed by the scope
        // exit, even when an exception leaves the block.
        Parent()->DisableAlign();
        {
            TScopeExit enableAlign([&] { Parent()->EnableAlign(); });
            switch (FAlign) {
                case alTop: FControl->SetHeight(FNewSize); break;
                case alBottom:
                    FControl->SetBounds(FControl->Left(), FControl->Top() + FControl->Height() - FNewSize,
                                        FControl->Width(), FNewSize);
                    break;
                case alLeft: FControl->SetWidth(FNewSize); break;
                case alRight:
                    FControl->SetBounds(FControl->Left() + FControl->Width() - FNewSize, FControl->Top(), FNewSize,
                                        FControl->Height());
                    break;
                default: break;
            }
        }
        StopSizing();
    }
    if (FStyle == sstAdvanced) {
        TRect knob;
        GetKnobRect(knob);
        SetHot(PtInRect(knob, TPoint{x, y}));
    }
}

// Ends a drag without applying any size, which is why Escape can call it to cancel. MouseUp sets
// the new bounds before coming here. The line is erased only if still visible, so a caller that
// has already erased it does not bring it back.
void TQzCustomSplitter::StopSizing() {
    if (FControl) {
        if (FLineVisible) DrawLine();
        FControl = nullptr;
        ReleaseLineDC();
        if (FActiveControl) {
            FActiveControl->OnKeyDown = FOldKeyDown;
            FActiveControl = nullptr;
            FOldKeyDown = nullptr;
        }
    }
    // Fires last, when the drag state is already cleared, so a handler sees ControlledControl() as
    // null. It also fires after a knob click and after Escape.
    if (OnMoved) OnMoved(this);
}

void TQzCustomSplitter::FocusKeyDown(TObject* sender, Word& key, TShiftState shift) {
    // Escape is used up here and does not reach the borrowed control's own handler; other keys are
    // passed on to it.
    if (key == VK_ESCAPE) StopSizing();
    else if (FOldKeyDown) FOldKeyDown(sender, key, shift);
}

void TQzCustomSplitter::SetHot(bool value) {
    // Returning on an unchanged value also protects FSavedCursor: a second call with true would
    // otherwise save crArrow as the cursor to go back to.
    if (value == FHot) return;
    FHot = value;
    // No repaint is requested during a drag, because painting beneath the inverted line would
    // upset the draw-twice-to-erase scheme.
    if (!FControl) Invalidate();
    if (value) {
        FSavedCursor = Cursor();
        SetCursor(crArrow);
    } else {
        SetCursor(FSavedCursor);
    }
}

void TQzCustomSplitter::WndProc(TMessage& message) {
    if (message.Msg == CM_MOUSELEAVE) {
        inherited::WndProc(message);
        if (FStyle == sstAdvanced && !FControl) SetHot(false);
        return;
    }
    if (message.Msg == MasterMessage() &&
        (message.WParam == WPARAM(mmcSaveSettings) || message.WParam == WPARAM(mmcRestoreSettings))) {
        // The keys are made of the Name: an unnamed splitter keeps nothing.
        TQzCForm* companion = GetControlCForm(this);
        // A neighbour is required as well, since without one Position() is 0 and there is nothing
        // to resize. The message ends here in either case and is not passed to the base class.
        if (companion && FindControl() && !Name().empty()) {
            if (message.WParam == WPARAM(mmcSaveSettings)) SaveSettings(companion);
            else RestoreSettings(companion);
        }
        return;
    }
    inherited::WndProc(message);
}

// The values live in the companion's form-wide section.
void TQzCustomSplitter::SaveSettings(TQzCForm* companion) {
    companion->WriteInteger(true, Name() + "/Position", Position());
    companion->WriteBoolean(true, Name() + "/Minimized", FMinimized);
    companion->WriteInteger(true, Name() + "/OldPos", FOldPos);
}

void TQzCustomSplitter::RestoreSettings(TQzCForm* companion) {
    // -1 stands for "nothing stored": the neighbour then keeps its size and OnLoadRegistry does
    // not fire.
    Integer value = companion->ReadInteger(true, Name() + "/Position", -1);
    FMinimized = companion->ReadBoolean(true, Name() + "/Minimized", false);
    if (FMinimized) {
        FOldPos = companion->ReadInteger(true, Name() + "/OldPos", FMinSizeMain);
        // A collapsed bar goes to the current minimum, not to the stored position. With OldPos 220
        // and a minimum of 30 the neighbour opens at 30, and the next knob click brings it to 220.
        value = FMinSizeMain;
    } else {
        FOldPos = FMinSizeMain;
    }
    if (value >= 0) {
        SetPosition(value);
        if (OnLoadRegistry) OnLoadRegistry(this);
    }
}

// ---------------------------------------------------------------- painting

void TQzCustomSplitter::GetKnobRect(TRect& rect) const {
    // The length covers eight dots with the gaps between them, two arrows of twice FArrowSize
    // each, the two arrow gaps and a margin of 3 at each end. With arrow size 3 that is 45 + 12 +
    // 12 + 6 = 75, so on a bar 275 tall the knob runs from 100 to 175. The result depends on
    // FArrowSize, which PaintKnob updates.
    const int length = (FDotSize + FDotSpacing) * FDots - FDotSpacing + 4 * FArrowSize + 2 * FArrowGap + 6;
    const int across = FBeveled ? 3 : 1;
    if (!Horizontal()) {
        const int off = (Height() - length) / 2;
        rect = TRect{across, off, Width() - across, off + length};
    } else {
        const int off = (Width() - length) / 2;
        rect = TRect{off, across, off + length, Height() - across};
    }
}

void TQzCustomSplitter::Paint() {
    TCanvas& canvas = *Canvas();
    TRect r = ClientRect();
    FillBackGround(canvas, r, FSetBackGround.get());
    if (FBeveled) {
        const TColor light = DefaultColor("Dft_TextDisLight"), shadow = DefaultColor("Dft_TextDisShadow");
        if (Horizontal()) {
            // The rectangle is stretched 2 pixels past both ends so that the short sides of the
            // frames fall outside the control and only lines along the bar show. The light frame
            // is shifted one way and the shadow frame the other, and the rectangle left over is
            // what PaintKnob receives.
            InflateRect(r, 2, -1);
            OffsetRect(r, 0, 1);
            DrawFrame3D(canvas, r, light, light, false);
            OffsetRect(r, 0, -2);
            DrawFrame3D(canvas, r, shadow, shadow, false);
            OffsetRect(r, 0, 1);
            InflateRect(r, 0, -2);
        } else {
            InflateRect(r, -1, 2);
            OffsetRect(r, 1, 0);
            DrawFrame3D(canvas, r, light, light, false);
            OffsetRect(r, -2, 0);
            DrawFrame3D(canvas, r, shadow, shadow, false);
            OffsetRect(r, 1, 0);
            InflateRect(r, -2, 0);
        }
    }
    if (FStyle == sstAdvanced) PaintKnob(r);
}

void TQzCustomSplitter::PaintKnob(const TRect& bar) {
    TCanvas& canvas = *Canvas();
    const bool horizontal = Horizontal();
    const int thickness = horizontal ? bar.Height() - 4 : bar.Width() - 4;
    // The arrow size is taken afresh from the configured value on each paint, so it can grow again
    // after a narrow bar has reduced it. An unbeveled bar 7 wide has thickness 3, which cuts the
    // arrow from 3 to 2. This must come before GetKnobRect, which uses the result.
    FArrowSize = FArrowSizeConfigured;
    if (FArrowSize >= thickness - 1) FArrowSize = thickness - 1;
    const int s = FArrowSize;
    const int length = horizontal ? Width() : Height();
    // Centres arrows and dots along the bar; adding FDotSpacing cancels the gap counted after the
    // last dot. For length 275 and arrow size 3 this gives (275 + 3 - 48 - 12 - 12) / 2 = 103,
    // which is 3 inside the knob rectangle.
    const int start = (length + FDotSpacing - FDots * (FDotSize + FDotSpacing) - 4 * s - 2 * FArrowGap) / 2;
    const int barStart = horizontal ? bar.Top : bar.Left;

    TRect knob;
    GetKnobRect(knob);
    // A hot knob without a defined hot background falls back to the normal one; if neither is
    // defined, the bar's background shows through.
    if (FHot && FSetBGKnobOver->IsDefined()) FillBackGround(canvas, knob, FSetBGKnobOver.get());
    else if (FSetBGKnob->IsDefined()) FillBackGround(canvas, knob, FSetBGKnob.get());
    const TColor color = FHot && FSetColKnobOver->IsDefined() ? FSetColKnobOver->GetColor()
                         : FSetColKnob->IsDefined()           ? FSetColKnob->GetColor()
                                                              : DefaultColor("Dft_TextDisShadow");
    const TColor light = DefaultColor("Dft_TextDisLight");

    // Arrows point toward the neighbour, the other way while it is collapsed.
    const bool towardStart = (FAlign == alTop || FAlign == alLeft) != FMinimized;
    auto arrow = [&](int along) {
        // Centres the arrow across the bar. An unbeveled bar 10 wide has thickness 6, so an arrow
        // of size 3 starts at (6 - 3 - 1) / 2 + 0 + 2 = 3 and spans 3 to 6.
        const int across = (thickness - s - 1) / 2 + barStart + 2;
        TPoint points[3];
        if (horizontal) {
            const int tip = towardStart ? across : across + s;
            const int base = towardStart ? across + s : across;
            points[0] = {along, base};
            points[1] = {along + 2 * s, base};
            points[2] = {along + s, tip};
        } else {
            const int tip = towardStart ? across : across + s;
            const int base = towardStart ? across + s : across;
            points[0] = {base, along};
            points[1] = {base, along + 2 * s};
            points[2] = {tip, along + s};
        }
        canvas.Brush()->SetColor(color);
        canvas.Pen()->SetColor(color);
        canvas.Polygon(points);
    };
    arrow(start);
    int along = start + 2 * s + FArrowGap;
    const int across = (thickness - FDotSize) / 2 + barStart + 2;
    for (int i = 0; i < FDots; ++i, along += FDotSize + FDotSpacing) {
        const TRect dot = horizontal ? TRect{along, across, along + FDotSize, across + FDotSize}
                                     : TRect{across, along, across + FDotSize, along + FDotSize};
        canvas.Brush()->SetColor(color);
        canvas.FillRect(dot);
        canvas.Brush()->SetColor(light);
        // The light fill leaves out the right column and bottom row, so each dot keeps a darker
        // edge there and looks raised.
        canvas.FillRect(TRect{dot.Left, dot.Top, dot.Right - 1, dot.Bottom - 1});
    }
    // The loop has already stepped one spacing past the last dot, so that spacing is taken off
    // again. Starting from 103, along ends at 163 and the second arrow begins at 166 and ends at
    // 172, as far from the end as the first is from the start.
    arrow(along + FArrowGap - FDotSpacing);
    if (FHot) {
        // The light frame starts one pixel further in at the left and top and is drawn first, so
        // the flat frame on the full knob rectangle covers it wherever they meet.
        TRect frame = knob;
        frame.Left += 1;
        frame.Top += 1;
        DrawFrame3D(canvas, frame, light, light, false);
        const TColor flat = FSetColKnobFlat->GetColor();
        DrawFrame3D(canvas, knob, flat, flat, false);
    }
}
