/*
 * Two pages that pair a text control with the bar that works on it: a memo with border and shadow
 * options, and a rich edit with a help button. Both get their sample text through
 * FollowSampleText, which replaces it on a language change as long as the user has not altered it.
 */
#include "programs/controltour/pages/wd_memos.h"

#include <memory>

#include "lib/bars/memo_bar.h"
#include "lib/bars/rich_edit_bar.h"
#include "lib/controls/check_box.h"
#include "lib/lists/combo_box.h"
#include "lib/text_controls/memo.h"
#include "lib/text_controls/rich_edit.h"
#include "platform/classes/string_list.h"
#include "programs/controltour/pages/cont_page.h"
#include "programs/controltour/pages/sample_labels.h"
#include "programs/common/language_follower.h"

QZ_DEFINE_CLASS(TFrMemo1)
QZ_DEFINE_CLASS(TFrRichEdit1)

namespace {

// The sample text follows the language until the user writes over it.
void FollowSampleText(TComponent& page, TStrings& lines, Integer labelId, const String& english) {
    // Held by shared pointer because the callback outlives this function and has to remember, from
    // one run to the next, the text it last put in.
    auto shown = std::make_shared<String>();
    FollowLanguage(page, [&lines, labelId, english, shown] {
        // The first run finds nothing remembered and writes the sample. Later runs stop here if
        // the text differs from the remembered one.
        if (!shown->empty() && lines.Text() != *shown) return;
        // The text is read back after setting, since the lines may return it with other line
        // breaks than it was given, and the comparison above needs an exact match.
        lines.SetText(UserCaption(labelId, english));
        *shown = lines.Text();
    });
}

}  // namespace

TFrMemo1::TFrMemo1(TComponent* owner) : TCtEditPage(owner, "TQzMemo") {
    QzMemo1 = Add<TQzMemo>("QzMemo1", {10, 60, 400, 380});
    FollowSampleText(*this, *QzMemo1->Lines(), MemoSampleLabel,
                     "A memo keeps several lines of text.\nIts bar loads, saves and clears them.");
    Add<TQzMemoBar>("QzMemoBar1", {10, 30, 400, 54})->SetMemo(QzMemo1);
    CBShadow = AddCheck("CBShadow", "Shadow", -1, {420, 100, 440, 120});
}

void TFrMemo1::DoCreate() {
    CBBorderStyle = AddEnumChoice("CBBorderStyle", "BorderStyle", TQzMemo::StaticClass(), "BorderStyle",
                                  QzMemo1->BorderStyle(), {420, 50, 620, 74});
    // The check takes the memo's state before its handler is attached, so opening the page changes
    // nothing in the memo.
    CBShadow->SetChecked(QzMemo1->Shadow());
    CBBorderStyle->OnValidate = [this](TObject*) {
        QzMemo1->SetBorderStyle(TQzBorderStyle(EditInteger(*CBBorderStyle)));
    };
    CBShadow->OnValidate = [this](TObject*) { QzMemo1->SetShadow(CBShadow->Checked()); };
    TCtEditPage::DoCreate();
}

TFrRichEdit1::TFrRichEdit1(TComponent* owner) : TCtEditPage(owner, "TQzRichEdit") {
    auto* rich = Add<TQzRichEdit>("QzRichEdit1", {10, 60, 620, 380});
    FollowSampleText(*this, *rich->Lines(), RichEditSampleLabel,
                     "A rich edit keeps formatted text; its bar opens the editor.");
    Add<TQzRichEditBar>("QzRichEditBar1", {10, 30, 400, 54})->SetRichEdit(rich);
    AddHelpButton(29, 9, {590, 400, 620, 430});
}
