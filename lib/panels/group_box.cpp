/*
 * Draws a panel whose border is interrupted by a title on one of its four sides, and works out the
 * room left inside for its contents. PaintBackground first settles the title's look and measured
 * rectangle, derives the frame from it, and then paints background, border and title in that
 * order. AdjustInnerRect relies on the same measurement, so the contents stay clear of the title
 * as painted. The remaining code tracks hovering, answers background queries and keeps the caption
 * in step with the name or CaptionId.
 */
#include "lib/panels/group_box.h"

#include <algorithm>

#include "lib/drawing/draw_background.h"
#include "lib/drawing/draw_frames.h"
#include "lib/drawing/draw_parent_background.h"
#include "lib/drawing/draw_shape_painters.h"
#include "lib/drawing/draw_text.h"
#include "lib/foundation/graphics/paint_buffer.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/privileges/privileges_reference.h"
#include "lib/foundation/references/default_sets.h"
#include "lib/foundation/references/set_references.h"
#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"
#include "lib/groups/shape_groups.h"
#include "platform/classes/properties.h"
#include "platform/controls/core/menus.h"
#include "platform/graphics/dc.h"
#include "platform/windows/windows.h"

QZ_DEFINE_CLASS(TQzCustomGroupBox)

QZ_PUBLISHED(TQzGroupBox, TQzCustomGroupBox) {
    prop("InternalBuffer", &T::InternalBuffer, &T::SetInternalBuffer).def(true);
    prop("Align", &T::Align, &T::SetAlign);
    prop("AlignHor", &T::AlignHor, &T::SetAlignHor);
    prop("AlignVer", &T::AlignVer, &T::SetAlignVer);
    prop("MarginLeftRight", &T::MarginLeftRight, &T::SetMarginLeftRight).def(0);
    prop("MarginTopBottom", &T::MarginTopBottom, &T::SetMarginTopBottom).def(0);
    prop("Shadow", &T::Shadow, &T::SetShadow).def(false);
    prop("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).def(bbs3DBottom);
    prop("Pen", &T::Pen, &T::SetPen);
    prop("SetBackGround", &T::SetBackGround, &T::SetSetBackGround);
    prop("SetColBox", &T::SetColBox, &T::SetSetColBox);
    prop("Title", &T::Title, &T::SetTitle);
    prop("CaptionId", &T::CaptionId, &T::SetCaptionId);
    prop("Transparent", &T::Transparent, &T::SetTransparent).def(false);
    prop("Hint", &T::Hint, &T::SetHint);
    prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint);
    prop("Privilege", &T::Privilege, &T::SetPrivilege);
    prop("Enabled", &T::Enabled, &T::SetEnabled).def(true);
    prop("ReadOnly", &T::ReadOnly, &T::SetReadOnly).def(false);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("DragCursor", &T::DragCursor, &T::SetDragCursor).def(crDrag);
    prop("DragMode", &T::DragMode, &T::SetDragMode).def(dmManual);
    prop("Locked", &T::Locked, &T::SetLocked).def(false);
    prop("TabStop", &T::TabStop, &T::SetTabStop).def(false);
    prop("TabOrder", &T::TabOrder, &T::SetTabOrder).def(-1);
    prop("Constraints", &T::Constraints, &T::SetConstraints);
    prop("DockSite", &T::DockSite, &T::SetDockSite).def(false);
    prop("UseDockManager", &T::UseDockManager, &T::SetUseDockManager).def(false);
    prop("DragKind", &T::DragKind, &T::SetDragKind).def(dkDrag);
    prop("OnConstrainedResize", &T::OnConstrainedResize);
    prop("OnStartDock", &T::OnStartDock);
    prop("OnEndDock", &T::OnEndDock);
    prop("OnDockDrop", &T::OnDockDrop);
    prop("OnDockOver", &T::OnDockOver);
    prop("OnGetSiteInfo", &T::OnGetSiteInfo);
    prop("OnUnDock", &T::OnUnDock);
    prop("OnClick", &T::OnClick);
    prop("OnDblClick", &T::OnDblClick);
    prop("OnDragDrop", &T::OnDragDrop);
    prop("OnDragOver", &T::OnDragOver);
    prop("OnEndDrag", &T::OnEndDrag);
    prop("OnEnter", &T::OnEnter);
    prop("OnExit", &T::OnExit);
    prop("OnMouseDown", &T::OnMouseDown);
    prop("OnMouseMove", &T::OnMouseMove);
    prop("OnMouseUp", &T::OnMouseUp);
    prop("OnResize", &T::OnResize);
    prop("OnStartDrag", &T::OnStartDrag);
    prop("OnKeyPress", &T::OnKeyPress);
    prop("OnKeyDown", &T::OnKeyDown);
    prop("OnPaint", &T::OnPaint);
}

namespace {

enum TSide { sdTop, sdBottom, sdLeft, sdRight };

// Depends on the order in which the layouts are declared: top, bottom, left, then right, with the
// last of each group as its limit. tblLeftCenter, for one, fails the first two tests and is caught
// by tblLeftBottom. A layout added out of this order would be put on the wrong side.
TSide SideOf(TQzTextBoxLayout layout) {
    if (layout <= tblTopRight) return sdTop;
    if (layout <= tblBottomRight) return sdBottom;
    if (layout <= tblLeftBottom) return sdLeft;
    return sdRight;
}

// The frame runs through the middle of the title's side.
TRect GroupBoxFrameRect(TSide side, int width, int height, int w, int h) {
    // Only the title's side moves in. In a box 105 high, a title 15 high puts the top edge at 7,
    // or the bottom edge at 105 - 7 = 98; a title size of zero leaves the frame at the full box.
    TRect frame{0, 0, width, height};
    switch (side) {
        case sdTop: frame.Top = h / 2; break;
        case sdBottom: frame.Bottom = height - h / 2; break;
        case sdLeft: frame.Left = w / 2; break;
        case sdRight: frame.Right = width - w / 2; break;
    }
    return frame;
}

// The strip outside the frame, on the title's side.
TRect GroupBoxTitleStrip(TSide side, const TRect& frame, int width, int height) {
    // It spans the full length of the side, not just the title: for a box 185 wide with the
    // frame's top at 7, it is 185 by 7. With the frame at the box's edge it is empty.
    switch (side) {
        case sdTop: return TRect{0, 0, width, frame.Top};
        case sdBottom: return TRect{0, frame.Bottom, width, height};
        case sdLeft: return TRect{0, 0, frame.Left, height};
        case sdRight: return TRect{frame.Right, 0, width, height};
    }
    return TRect{};
}

// The frame stops three pixels short of the title on either end.
void ExcludeGroupBoxTitle(TCanvas& canvas, TSide side, const TRect& title) {
    // The gap widens along the border's direction: a top title from 12 to 72 opens the border from
    // 9 to 75, while a title at the left or right gets its three pixels above and below.
    if (side == sdTop || side == sdBottom)
        ExcludeClipRect(canvas.Handle(), title.Left - 3, title.Top, title.Right + 3, title.Bottom);
    else ExcludeClipRect(canvas.Handle(), title.Left, title.Top - 3, title.Right, title.Bottom + 3);
}

// Two bevels with a groove between them; beside a title, the outer bevel
// moves by two pixels so the title sits on the groove.
void PaintGroupBoxDoubleBorder(TCanvas& canvas, TRect frame, bool down, bool hasTitle, TSide side,
                               const TQzPenLook& pen) {
    const TColor light = DefaultColor("Dft_3DLight"), dark = DefaultColor("Dft_3DShadow");
    if (hasTitle) {
        switch (side) {
            case sdTop: frame.Top -= 2; break;
            case sdBottom: frame.Top += 2; break;
            case sdLeft: frame.Left -= 2; break;
            case sdRight: frame.Left += 2; break;
        }
    }
    // The four passes lie 0, 1, 4 and 5 pixels inside the frame and alternate in direction, so
    // flipping down turns the whole border over. The step of three leaves the groove, and the pen
    // is drawn with the innermost pass only.
    DrawFrame3D(canvas, frame, light, dark, down);
    InflateRect(frame, -1, -1);
    DrawFrame3D(canvas, frame, light, dark, !down);
    InflateRect(frame, -3, -3);
    DrawFrame3D(canvas, frame, light, dark, down);
    InflateRect(frame, -1, -1);
    DrawPenBrushShape(canvas, frame, bos3D, 1, shaRectangle, false, sorDefault, !down, nullptr, nullptr, nullptr, &pen,
                      true, pen.Width);
}

}  // namespace

// ---------------------------------------------------------------- geometry

TPoint GroupBoxTitlePlace(TQzTextBoxLayout layout, int width, int height, int w, int h) {
    // Corner titles keep 12 pixels from the corner along their side. In a box of 185 by 105, a
    // title of 60 by 15 goes to x = 113 at the top right and x = 62 at the top centre. A title
    // longer than the side is not held back: 200 wide and centred, it starts at -7.
    switch (layout) {
        case tblTopLeft: return {12, 0};
        case tblTopCenter: return {(width - w) / 2, 0};
        case tblTopRight: return {width - w - 12, 0};
        case tblBottomLeft: return {12, height - h};
        case tblBottomCenter: return {(width - w) / 2, height - h};
        case tblBottomRight: return {width - w - 12, height - h};
        case tblLeftTop: return {0, 12};
        case tblLeftCenter: return {0, (height - h) / 2};
        case tblLeftBottom: return {0, height - h - 12};
        case tblRightTop: return {width - w, 12};
        case tblRightCenter: return {width - w, (height - h) / 2};
        case tblRightBottom: return {width - w, height - h - 12};
    }
    return {0, 0};
}

// Gives the thickness of one edge. The pen comes on top of the border style, even with bbsNone,
// because PaintBorderStyle draws it there too: a 3D border with a pen of width 1 takes 3 pixels.
int GroupBoxFrameWidth(TQzTextBoxBorderStyle style, bool penVisible, int penWidth) {
    int frame = 0;
    switch (style) {
        case bbsNone: frame = 0; break;
        case bbsSingle: frame = 1; break;
        case bbs3DTop:
        case bbs3DBottom: frame = 2; break;
        case bbs3DDoubleTop:
        case bbs3DDoubleBottom: frame = 5; break;
    }
    return penVisible ? frame + penWidth : frame;
}

void GroupBoxInnerRect(TRect& rect, TQzTextBoxLayout layout, bool hasTitle, int w, int h, int frame,
                       int marginLeftRight, int marginTopBottom) {
    if (hasTitle) {
        switch (SideOf(layout)) {
            // The contents must clear both the title and the border, which starts halfway down the
            // title. Title height 15 and frame 2 give max(15, 9) = 15, height 6 and frame 5 give
            // max(6, 8) = 8. The frame is subtracted here because the InflateRect below adds it
            // again on all sides.
            case sdTop: rect.Top += std::max(h, frame + h / 2) - frame; break;
            case sdBottom: rect.Bottom -= std::max(h, frame + h / 2) - frame; break;
            case sdLeft: rect.Left += std::max(w, frame + w / 2) - frame; break;
            case sdRight: rect.Right -= std::max(w, frame + w / 2) - frame; break;
        }
    }
    InflateRect(rect, -(frame + marginLeftRight), -(frame + marginTopBottom));
}

// ---------------------------------------------------------------- the box

TQzCustomGroupBox::TQzCustomGroupBox(TComponent* owner) : TQzSinglePanel(owner) {
    FTitle = std::make_unique<TQzBoxText>(this);
    // The handlers capture this, which stays valid for them because the box owns both the title
    // and the pen.
    FTitle->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    FPen = std::make_unique<TQzPen>();
    FPen->OnChange = [this](TObject* sender) { Link().Changed(sender); };
    SetBounds(Left(), Top(), 185, 105);
    // The frame and, for example, a title at the right are placed from Width and Height, so after
    // a resize the old picture no longer fits.
    SetFullRepaint(true);
    // Undefined until a name is given.
    SetBackGround()->SetDefaultName(false);
}

TQzCustomGroupBox::~TQzCustomGroupBox() {
    // Released explicitly, pen before title, while the other members and the base class are still
    // whole.
    FPen.reset();
    FTitle.reset();
}

void TQzCustomGroupBox::SetBorderStyle(TQzTextBoxBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    Changed();
}

// The value goes through Assign and the pointer itself is not kept, so FTitle remains the object
// whose OnChange was set in the constructor. SetPen works the same way.
void TQzCustomGroupBox::SetTitle(TQzBoxText* value) { FTitle->Assign(value); }
void TQzCustomGroupBox::SetPen(TQzPen* value) { FPen->Assign(value); }

// Measuring and painting both take the angle from here; if they differed, the text would not fit
// the rectangle and the gap made for it.
int TQzCustomGroupBox::TitleAngle() const {
    switch (SideOf(FTitle->Layout())) {
        case sdLeft: return 90;
        case sdRight: return -90;
        default: return 0;
    }
}

// Measures the caption with DrawCaption, then has GroupBoxTitlePlace position the result. It uses
// the title's own FontStyle rather than the one picked for hovering, so the title keeps its place
// when the mouse enters.
void TQzCustomGroupBox::GetTitleRect(TRect& rect) {
    TQzTextOptions options;
    options.Width = FTitle->Width();
    options.Alignment = FTitle->Alignment();
    options.Angle = TitleAngle();
    TRect measured;
    // The room offered leaves 12 pixels at either end, the same distance GroupBoxTitlePlace keeps
    // from the corners: 161 by 81 for a box of 185 by 105.
    DrawCaption(*Canvas(), TRect{0, 0, Width() - 24, Height() - 24}, FTitle->FontStyle(), measured, FTitle->Caption(),
                FTitle->SetFont(), FTitle->SetColText(), FTitle->SetColShadow(), FTitle->SetColAccelChar(), true,
                FTitle->Spacing3D(), !IsReadOnly(), false, options);
    const int w = measured.Width(), h = measured.Height();
    const TPoint at = GroupBoxTitlePlace(FTitle->Layout(), Width(), Height(), w, h);
    rect = TRect{at.X, at.Y, at.X + w, at.Y + h};
}

void TQzCustomGroupBox::AdjustInnerRect(TRect& rect) {
    const bool hasTitle = !FTitle->Caption().empty();
    TRect title{};
    // An empty caption skips the measuring; the zero size passed on is then ignored, and the
    // rectangle shrinks by the border and margins alone. A pen of style pesClear takes no room.
    if (hasTitle) GetTitleRect(title);
    GroupBoxInnerRect(rect, FTitle->Layout(), hasTitle, title.Width(), title.Height(),
                      GroupBoxFrameWidth(FBorderStyle, FPen->Style() != pesClear, FPen->Width()), MarginLeftRight(),
                      MarginTopBottom());
}

// A read-only or disabled title colour, where defined, stands for the
// state's and is drawn as it is rather than greyed.
TQzCustomGroupBox::TTitleLook TQzCustomGroupBox::SelectTitleLook() {
    TTitleLook look;
    look.HasTitle = !FTitle->Caption().empty();
    look.FontStyle = FTitle->FontStyle();
    const bool allowed = IsAllowed();
    look.Enabled = allowed;
    // Without a caption there is nothing to measure or colour, and PaintBackground leaves out the
    // title.
    if (!look.HasTitle) return look;
    SelectFontStyleColors(look.FontStyle, look.TextSet, look.ShadowSet, look.AccelSet, TitleHovered(),
                          FTitle->SetColShadow(), FTitle->SetColText(), FTitle->SetColLight(),
                          FTitle->SetColAccelChar(), FTitle->SetColText());
    GetTitleRect(look.Rect);
    // The read-only colour counts only while the box is allowed. A box that is both read-only and
    // not allowed takes the disabled colour, or, if that is undefined, keeps its normal colour
    // with Enabled false.
    if (allowed && IsReadOnly() && FTitle->SetColReadOnly()->IsDefined()) {
        look.TextSet = FTitle->SetColReadOnly();
        look.Enabled = true;
    } else if (!allowed && FTitle->SetColDisabled()->IsDefined()) {
        look.TextSet = FTitle->SetColDisabled();
        look.Enabled = true;
    }
    return look;
}

void TQzCustomGroupBox::PaintBoxBackground(TCanvas& canvas, const TRect& frame) {
    const TRect whole{0, 0, Width(), Height()};
    DrawParentBackGround(canvas, whole, TRect{}, this, false, false, SetBackGround(), Transparent());
    // Only a transparent box with a background of its own needs the second fill; in the other
    // cases the call above has painted the whole background.
    if (!Transparent() || !SetBackGround()->IsDefined()) return;
    // The box's own background fills the framed area; the title strip shows what lies behind.
    TQzCanvasState state;
    // The saved state brings back the clip region. If the strip stayed excluded, the outer half of
    // the title, which lies in it, would be cut off when PaintBoxTitle draws.
    SaveCanvasState(&canvas, state);
    const TRect strip = GroupBoxTitleStrip(SideOf(FTitle->Layout()), frame, Width(), Height());
    ExcludeClipRect(canvas.Handle(), strip.Left, strip.Top, strip.Right, strip.Bottom);
    FillBackGround(canvas, whole, SetBackGround());
    RestoreCanvasState(&canvas, state);
}

void TQzCustomGroupBox::PaintBorderStyle(TCanvas& canvas, TRect frame, bool hasTitle) {
    const TQzPenLook pen = FPen->Look();
    switch (FBorderStyle) {
        case bbsNone:
            // The pen is drawn even without a border, which is why GroupBoxFrameWidth still adds
            // its width to 0.
            DrawPenBrushShape(canvas, frame, bosNone, 1, shaRectangle, false, sorDefault, false, nullptr, nullptr,
                              nullptr, &pen, true, pen.Width);
            break;
        case bbsSingle:
            DrawPenBrushShape(canvas, frame, bosSingle, 1, shaRectangle, false, sorDefault, false, nullptr, SetColBox(),
                              nullptr, &pen, true, pen.Width);
            break;
        case bbs3DTop:
        case bbs3DBottom: {
            const bool down = FBorderStyle == bbs3DBottom;
            DrawFrame3D(canvas, frame, DefaultColor("Dft_3DLight"), DefaultColor("Dft_3DShadow"), down);
            // The second half of the bevel lies one pixel further in and runs the opposite way,
            // which makes up the 2 pixels GroupBoxFrameWidth counts for these styles.
            InflateRect(frame, -1, -1);
            DrawPenBrushShape(canvas, frame, bos3D, 1, shaRectangle, false, sorDefault, !down, nullptr, nullptr,
                              nullptr, &pen, true, pen.Width);
            break;
        }
        case bbs3DDoubleTop:
        case bbs3DDoubleBottom:
            PaintGroupBoxDoubleBorder(canvas, frame, FBorderStyle == bbs3DDoubleBottom, hasTitle,
                                      SideOf(FTitle->Layout()), pen);
            break;
    }
}

// The border leaves the title's place open; a hovered or focused box with a
// selection colour is framed in it.
void TQzCustomGroupBox::PaintBoxBorder(TCanvas& canvas, const TRect& frame, const TTitleLook& look) {
    TQzCanvasState state;
    // The title's place is clipped out only for the border. Without the restore at the end, the
    // title painted next would fall entirely into the excluded area.
    SaveCanvasState(&canvas, state);
    if (look.HasTitle) ExcludeGroupBoxTitle(canvas, SideOf(FTitle->Layout()), look.Rect);
    PaintBorderStyle(canvas, frame, look.HasTitle);
    if (SetColSelBox()->IsDefined() && (Hovered() || FocusedFrame())) {
        const TColor sel = SetColSelBox()->GetColor();
        // This follows the edge of the box, not the frame, which starts lower when the title is at
        // the top. The same colour for light and dark makes it flat, and the clip still keeps it
        // off the title.
        DrawFrame3D(canvas, TRect{0, 0, Width(), Height()}, sel, sel, true);
    }
    RestoreCanvasState(&canvas, state);
}

void TQzCustomGroupBox::PaintBoxTitle(TCanvas& canvas, const TTitleLook& look) {
    // Width, alignment and angle must match those in GetTitleRect, since look.Rect was measured
    // with them.
    TQzTextOptions options;
    options.Width = FTitle->Width();
    options.Alignment = FTitle->Alignment();
    options.Angle = TitleAngle();
    TRect drawn;
    DrawCaption(canvas, look.Rect, look.FontStyle, drawn, FTitle->Caption(), FTitle->SetFont(), look.TextSet,
                look.ShadowSet, look.AccelSet, false, FTitle->Spacing3D(), look.Enabled, false, options);
}

void TQzCustomGroupBox::PaintBackground(TCanvas& canvas) {
    const TTitleLook look = SelectTitleLook();
    // The title has to be measured before this, because its size decides how far the frame moves
    // in.
    const TRect frame =
        GroupBoxFrameRect(SideOf(FTitle->Layout()), Width(), Height(), look.Rect.Width(), look.Rect.Height());
    PaintBoxBackground(canvas, frame);
    PaintBoxBorder(canvas, frame, look);
    if (look.HasTitle) PaintBoxTitle(canvas, look);
}

void TQzCustomGroupBox::WndProc(TMessage& message) {
    // Whoever asks for the background gets this box if it paints one of its own. A transparent box
    // without one passes the query on to its parent unchanged; the answer is written into the
    // structure behind LParam, so nothing has to be copied back. With no parent the query stays
    // unanswered.
    if (message.Msg == MasterMessage() && message.WParam == WPARAM(mmcBackGroundQuery)) {
        if (!Transparent() || SetBackGround()->IsDefined()) {
            if (auto* query = reinterpret_cast<TQzBackGroundQuery*>(message.LParam)) {
                query->SetBackGround = SetBackGround();
                query->Control = this;
            }
        } else if (Parent()) {
            Parent()->Perform(message.Msg, message.WParam, message.LParam);
        }
        return;
    }
    inherited::WndProc(message);
}

void TQzCustomGroupBox::InvalidateTitle() {
    // Without a window there is nothing to repaint, so the measuring is spared too.
    if (!HandleAllocated()) return;
    TRect title;
    GetTitleRect(title);
    InvalidateRect(Handle(), &title, true);
}

void TQzCustomGroupBox::Dispatch(TMessage& message) {
    inherited::Dispatch(message);
    if (message.Msg == CM_MOUSEENTER) {
        const TQzFontStyle style = FTitle->FontStyle();
        // Only these three styles react to the mouse, and not in the designer; for others the flag
        // stays off and no repaint is caused.
        if (!Designing() && (style == fosLight || style == fos3DLight || style == fos3DLight1)) {
            SetTitleHovered(true);
            InvalidateTitle();
        }
    } else if (message.Msg == CM_MOUSELEAVE && TitleHovered()) {
        SetTitleHovered(false);
        InvalidateTitle();
    }
}

void TQzCustomGroupBox::UpdateState() {
    // A defined CaptionId wins: each state update overwrites a caption or hint set by hand. This
    // happens before the inherited call, which thus runs with the new texts in place.
    if (CaptionId()->IsDefined()) {
        FTitle->SetCaption(CaptionId()->GetCaption());
        SetHint(CaptionId()->GetHint());
    }
    inherited::UpdateState();
}

void TQzCustomGroupBox::SetName(const String& value) {
    const auto* ownerControl = dynamic_cast<const TControl*>(Owner());
    const bool ownerLoading = ownerControl && ownerControl->ComponentState().Contains(csLoading);
    // Must be worked out before the inherited call changes Name(). A box named and titled Box1
    // takes the new name as its title, while one titled Size keeps it. While the owner is loading,
    // the title is left alone, so a caption read from the form is not replaced.
    const bool follow = ControlStyle().Contains(csSetCaption) && FTitle->Caption() == Name() && !ownerLoading;
    inherited::SetName(value);
    if (follow) FTitle->SetCaption(value);
}
