/*
 * Drives two kinds of text bar with one page: the base class works on whatever Bar() returns and
 * leaves the set of shown elements to ShowElement. The derived constructors create the editor and
 * the bar, link them and add the list rows; DoCreate then copies the bar's state into the controls
 * and connects handlers that write changes back. Bar() dereferences a pointer set by the derived
 * constructor, so the base constructor must not call it. A row's index is used as the element's
 * number, which ties the order of the rows to the bar's element type.
 */
#include "programs/controltour/pages/wd_text_bars.h"

#include "lib/bars/memo_bar.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/controls/check_box.h"
#include "lib/controls/label_caption.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/collections_state_items.h"
#include "lib/groups/shape_groups.h"
#include "lib/lists/combo_box.h"
#include "lib/lists/list_box.h"
#include "lib/panels/navigator_groups.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"

QZ_DEFINE_CLASS_EX(TCtTextBarPage, nullptr, nullptr)
QZ_DEFINE_CLASS(TFrMemoBar1)
QZ_DEFINE_CLASS(TFrRichEditBar1)

namespace {

// The set comes in by value, so the caller's own set is not changed and the result has to be
// handed back to the bar. The row index is cast straight to E: row 2 stands for the element whose
// value is 2.
template <class E>
TSet<E> WithTextBarElement(TSet<E> elements, Integer index, bool shown) {
    return shown ? elements.Include(E(index)) : elements.Exclude(E(index));
}

}  // namespace

TCtTextBarPage::TCtTextBarPage(TComponent* owner, const String& caption) : TCtEditPage(owner, caption) {
    LBEleShow = Add<TQzListBox>("LBEleShow", {420, 30, 620, 150});
    LBEleShow->SetModeSelection(lmsCheck);
    // The caption is set only if the label really is a TQzCustomILabel; the cast gives null for
    // another class or a missing label.
    if (auto* label = dynamic_cast<TQzCustomILabel*>(LBEleShow->ILabel())) label->SetCaption("Elements");
    EdSize = Add<TQzEdit>("EdSize", {420, 180, 500, 204});
    EdSize->SetDataType(dtyInteger);
    EdSize->ILabel()->SetExtLayout(eclTopLeft);
    EdSize->ILabel()->SetCaption("Width");
    CBShadow = AddCheck("CBShadow", "Shadow", -1, {420, 270, 440, 290});
    CBFlat = AddCheck("CBFlat", "Flat", -1, {420, 300, 440, 320});
}

void TCtTextBarPage::AddElementItems(std::initializer_list<std::pair<Integer, const char*>> items) {
    for (const auto& [labelId, caption] : items) {
        TQzStateItem* item = LBEleShow->Items()->Add();
        // The new item is already counted here, so the first row gets 1 - 1 = 0 and each value
        // equals its row index.
        item->SetValueAsInteger(LBEleShow->Items()->Count() - 1);
        item->SetDescription(caption);
        TQzMemoryLabel description(String(), false, -1);
        description.SetLabel("User", labelId);
        item->SetDescriptionId(&description);
    }
}

// Runs after the derived constructor, so Bar() has a bar to return. Width, shape, shadow and flat
// state are read from it before the handlers are connected, so that filling the controls does not
// write back to the bar.
void TCtTextBarPage::DoCreate() {
    TQzCustomTextBar& bar = Bar();
    for (Integer i = 0; i < LBEleShow->Items()->Count(); ++i) LBEleShow->Items()->Items(i)->SetState(cksChecked);
    EdSize->SetValue(Variant(bar.Width()));
    CBShape = AddEnumChoice("CBShape", "Shape", TQzButtonShape::StaticClass(), "Shape", bar.Buttons()->Shape()->Shape(),
                            {420, 230, 620, 254});
    CBShadow->SetChecked(bar.Shadow());
    CBFlat->SetChecked(bar.Buttons()->Flat());
    LBEleShow->OnValidate = [this](TObject*) { LBEleShowValidate(); };
    // A change to a single row's state leads to the same full pass as the list's own validation,
    // so neither event has to say which row changed.
    LBEleShow->OnValidateState = [this](TObject*, TQzStateItem*) { LBEleShowValidate(); };
    EdSize->OnValidate = [this](TObject*) { EdSizeValidate(); };
    CBShape->OnValidate = [this](TObject*) { Bar().Buttons()->Shape()->SetShape(TQzShapes(EditInteger(*CBShape))); };
    CBShadow->OnValidate = [this](TObject*) { Bar().SetShadow(CBShadow->Checked()); };
    CBFlat->OnValidate = [this](TObject*) { Bar().Buttons()->SetFlat(CBFlat->Checked()); };
    TCtEditPage::DoCreate();
}

// Applies each row's state again, not just the changed one, then reads the width back, because a
// different set of elements can alter the width the bar takes.
void TCtTextBarPage::LBEleShowValidate() {
    for (Integer i = 0; i < LBEleShow->Items()->Count(); ++i)
        ShowElement(i, LBEleShow->Items()->Items(i)->State() == cksChecked);
    EdSize->SetValue(Variant(Bar().Width()));
}

// Offers the typed width to the bar, then replaces it with the one the bar reports. If 50 were
// typed and the bar settled on 90, the edit would show 90.
void TCtTextBarPage::EdSizeValidate() {
    Bar().SetWidth(EditInteger(*EdSize));
    EdSize->SetValue(Variant(Bar().Width()));
}

TFrMemoBar1::TFrMemoBar1(TComponent* owner) : TCtTextBarPage(owner, "TQzMemoBar") {
    auto* memo = Add<TQzMemo>("QzMemo1", {10, 60, 400, 380});
    MemoBar = Add<TQzMemoBar>("MemoBar", {10, 30, 400, 54});
    MemoBar->SetMemo(memo);
    AddElementItems({{143, "Location"}, {144, "Texts load"}, {145, "Texts record"}, {146, "Erased of texts"}});
    AddHelpButton(111, 1, {590, 400, 620, 430});
}

TQzCustomTextBar& TFrMemoBar1::Bar() const { return *MemoBar; }

void TFrMemoBar1::ShowElement(Integer index, bool shown) {
    MemoBar->SetElementsShow(WithTextBarElement(MemoBar->ElementsShow(), index, shown));
}

TFrRichEditBar1::TFrRichEditBar1(TComponent* owner) : TCtTextBarPage(owner, "TQzRichEditBar") {
    auto* rich = Add<TQzRichEdit>("QzRichEdit1", {10, 60, 400, 380});
    RichEditBar = Add<TQzRichEditBar>("RichEditBar", {10, 30, 400, 54});
    RichEditBar->SetRichEdit(rich);
    // The rich text editor row sits at index 3 and moves the erase row to 4, whereas the memo page
    // has its erase row at 3. Row numbers therefore cannot be carried over from one page to the
    // other.
    AddElementItems({{143, "Localization"},
                     {144, "Texts load"},
                     {145, "Texts record"},
                     {290, "Rich text editor"},
                     {146, "Erased of texts"}});
    AddHelpButton(51, 3, {590, 400, 620, 430});
}

TQzCustomTextBar& TFrRichEditBar1::Bar() const { return *RichEditBar; }

void TFrRichEditBar1::ShowElement(Integer index, bool shown) {
    RichEditBar->SetElementsShow(WithTextBarElement(RichEditBar->ElementsShow(), index, shown));
}
