// A grid in a form file: columns, bands, their identities and the rows come
// back as they were written.
#include "grid_fixture.h"
#include "lib/entry/edit.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "lib/grid/grid_inplace_editors.h"
#include "lib/grid/grid_inplace_settings.h"
#include "lib/grid/grid_masks.h"
#include "lib/grid/grid_summary_settings.h"
#include "lib/grid/grid_text_settings.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/streams.h"

namespace {

// A grid whose rows belong to the design, as the tree's do.
class TStoredRowsGrid : public TQzGrid {
    // The row-storing flag is set in the constructor, so a grid the form reader creates by class
    // name has it too, without anything in the form text saying so.
    QZ_OBJECT(TStoredRowsGrid, TQzGrid)
public:
    explicit TStoredRowsGrid(TComponent* owner) : TQzGrid(owner) { SetRowsStored(true); }
};

class TGridFormA : public TForm {
    QZ_OBJECT(TGridFormA, TForm)
public:
    explicit TGridFormA(TComponent* owner) : TForm(owner) {}
    // The grid is looked up by its component name on each call, so the form text must name it
    // "Grid"; the tests check the result for null before using it.
    TQzGrid* Grid() const { return As<TQzGrid>(FindComponent("Grid")); }
};

class TGridFormC : public TForm {
    QZ_OBJECT(TGridFormC, TForm)
public:
    explicit TGridFormC(TComponent* owner) : TForm(owner) {}
    TQzGrid* Grid() const { return As<TQzGrid>(FindComponent("Grid")); }
};

class TGridFormB : public TForm {
    QZ_OBJECT(TGridFormB, TForm)
public:
    explicit TGridFormB(TComponent* owner) : TForm(owner) {}
    TQzGrid* Grid() const { return As<TQzGrid>(FindComponent("Grid")); }
};

}  // namespace

QZ_DEFINE_CLASS(TStoredRowsGrid)
QZ_DEFINE_CLASS(TGridFormA)
QZ_DEFINE_CLASS(TGridFormB)
QZ_DEFINE_CLASS(TGridFormC)

namespace {

// The part of a form's text that describes its grid.
String GridPart(const String& formText) {
    // The part runs from the grid's header line to the first "end" indented by exactly two spaces.
    // Items and nested objects inside the grid close at a deeper indentation, so they do not cut
    // it short. The closing "end" itself is left out. Both marks have to be present: a text
    // without the header gives substr a start past its end.
    const size_t start = formText.find("  object Grid:");
    const size_t end = formText.find("\r\n  end\r\n", start);
    return formText.substr(start, end - start);
}

String FormText(TComponent& root) {
    // The component is written in binary form first and then converted, so the result is the same
    // kind of text that RegisterFormText takes.
    TMemoryStream binary;
    {
        // The writer lives in its own block so that it is finished, with anything it still buffers
        // passed on, before the stream is read.
        TWriter writer(binary);
        writer.WriteRootComponent(&root);
    }
    // Writing leaves the position at the end of the stream; the conversion has to start from the
    // beginning.
    binary.SetPosition(0);
    TStringStream text;
    ObjectBinaryToText(binary, text);
    return text.DataString();
}

TEST_F(GridTest, OnlyAGridWhoseRowsBelongToTheDesignAndThatHasRowsWritesThem) {
    // Written is expected only where both conditions hold; each of the other two cases leaves out
    // one of them.
    struct TCase {
        bool RowsStored;
        bool WithRow;
        bool Written;
    };
    const TCase cases[] = {
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.RowsStored << c.WithRow);
        TForm source(nullptr);
        source.SetName("GridFormD");
        // The form on the stack owns the grid and deletes it at the end of each round, so there is
        // no delete here.
        TQzGrid* grid = c.RowsStored ? new TStoredRowsGrid(&source) : new TQzGrid(&source);
        grid->SetName("Grid");
        grid->SetParent(&source);
        grid->Columns()->Add();
        grid->Rebuild();
        if (c.WithRow) grid->Root()->AddChild()->SetValue(0, "row");
        // The search covers the whole form text, which holds one grid and no other component, so a
        // hit can only come from that grid.
        EXPECT_EQ(FormText(source).find("InitRows") != String::npos, c.Written);
    }
}

TEST_F(GridTest, TwoColumnsReadWithOneIdRenumberTheLaterOnes) {
    // The reader creates components from the class names in the text, so a class has to be
    // registered before a form using it is created.
    RegisterClasses({TQzGrid::StaticClass()});
    // The ids are read in the order 4, 3, 3, with the duplicate after a higher id that is already
    // taken. This way the renumbering has to move a column that itself had no double.
    RegisterFormText(TGridFormA::StaticClass(),
                     "object GridFormA: TGridFormA\n"
                     "  object Grid: TQzGrid\n"
                     "    Columns = <\n"
                     "      item\n        Id = 4\n        Caption = 'C'\n      end\n"
                     "      item\n        Id = 3\n        Caption = 'A'\n      end\n"
                     "      item\n        Id = 3\n        Caption = 'B'\n      end>\n"
                     "  end\nend\n");
    std::unique_ptr<TGridFormA> form(CreateNewForm<TGridFormA>(nullptr));
    TQzGrid* grid = form->Grid();
    ASSERT_NE(grid, nullptr);
    grid->Rebuild();
    // The first column read with id 3 keeps it. The second one, "B", moves to 4, which pushes "C"
    // from 4 to 5 although "C" stands first in the text: "later" is meant by id, not by position.
    EXPECT_EQ(grid->ColumnById(3)->Caption(), "A");
    EXPECT_EQ(grid->ColumnById(4)->Caption(), "B");
    EXPECT_EQ(grid->ColumnById(5)->Caption(), "C");
}

TEST_F(GridTest, AGridInAFormFileKeepsItsColumnsBandsAndRows) {
    RegisterClasses({TStoredRowsGrid::StaticClass()});
    TForm source(nullptr);
    source.SetName("GridFormB");
    auto* grid = new TStoredRowsGrid(&source);
    grid->SetName("Grid");
    grid->SetParent(&source);
    grid->Bands()->Add()->SetCaption("First");
    TQzGridBand* second = grid->Bands()->Add();
    second->SetCaption("Second");
    second->Image()->SetImage("Glyphs", 9);
    second->CaptionId()->SetLabel("User", 14);
    TQzGridColumn* number = grid->Columns()->Add();
    number->SetDataType(dtyInteger);
    TQzGridColumn* name = grid->Columns()->Add();
    TQzGridColumn* amount = grid->Columns()->Add();
    amount->SetDataType(dtyCurrency);
    amount->SetBandIndex(1);
    // The id is changed away from the position on purpose: this column stays at index 1 but
    // answers to id 7, so a reader that confused the two would be noticed.
    name->SetId(7);
    name->SetFilterOperand1("abc");
    grid->Rebuild();
    TQzGridNode* row = grid->Root()->AddChild();
    // Values are addressed by column id, so 0, 7 and 2 here are the three columns in order of
    // position.
    row->SetValue(0, 5);
    row->SetValue(7, "five");
    // The second row is a child of the first, so the file has to carry the nesting as well as the
    // values.
    row->AddChild()->SetValue(2, Currency(12.5));
    String text = FormText(source);
    // The source is a plain TForm, while the text must name the class it is registered for. The
    // seven characters replaced are ": TForm"; the first match is the root's header line, as that
    // line opens the text.
    text.replace(text.find(": TForm"), 7, ": TGridFormB");

    RegisterFormText(TGridFormB::StaticClass(), text);
    std::unique_ptr<TGridFormB> form(CreateNewForm<TGridFormB>(nullptr));
    TQzGrid* copy = form->Grid();
    ASSERT_NE(copy, nullptr) << text;
    ASSERT_EQ(copy->Bands()->Count(), 2);
    EXPECT_EQ(copy->Bands()->Items(1)->Caption(), "Second");
    EXPECT_EQ(copy->Bands()->Items(1)->Image()->PkgName(), "Glyphs");
    EXPECT_EQ(copy->Bands()->Items(1)->Image()->Id(), 9);
    EXPECT_EQ(copy->Bands()->Items(1)->CaptionId()->Id(), 14);
    // Identities are compared with the source grid and not with fixed numbers, so the test does
    // not depend on how ids are handed out.
    EXPECT_EQ(copy->Bands()->Items(1)->BandId(), grid->Bands()->Items(1)->BandId());
    EXPECT_EQ(copy->BandsIdUnique(), grid->BandsIdUnique());
    EXPECT_EQ(copy->ParamsVersion(), grid->ParamsVersion());
    ASSERT_EQ(copy->Columns()->Count(), 3);
    EXPECT_EQ(copy->Columns()->Items(1)->Id(), 7);
    EXPECT_EQ(copy->Columns()->Items(2)->BandIndex(), 1);
    EXPECT_EQ(copy->Columns()->Items(2)->DataType(), dtyCurrency);
    EXPECT_EQ(VarToStr(copy->Columns()->Items(1)->FilterOperand1()), "abc");
    // Only the top-level row counts here; the other one is found beneath it.
    ASSERT_EQ(copy->Root()->Count(), 1) << text;
    EXPECT_EQ(copy->Root()->Items(0)->GetValue(7).AsString(), "five");
    EXPECT_EQ(copy->Root()->Items(0)->Items(0)->GetValue(2).AsCurrency(), Currency(12.5));
    // Writing the copy out once more must give the same grid text. This also covers properties
    // that no expectation above names. Only the grid's part is compared, so differences elsewhere
    // in the form do not matter.
    EXPECT_EQ(GridPart(FormText(*form)), GridPart(text));
}

TEST_F(GridTest, SettingsMasksAndReferencesComeBackFromAFormFile) {
    // The edit needs registering as well, because the form text contains it next to the grid.
    RegisterClasses({TQzGrid::StaticClass(), TQzEdit::StaticClass()});
    TForm source(nullptr);
    source.SetName("GridFormC");
    auto* edit = new TQzEdit(&source);
    edit->SetName("Edit1");
    edit->SetParent(&source);
    auto* grid = new TQzGrid(&source);
    grid->SetName("Grid");
    grid->SetParent(&source);
    grid->HeaderCfg()->SetVisible(false);
    // Despite its name, SetFont() called without an argument returns the reference object, whose
    // name is then set. SetBGLines2() and SetBGTitle() work the same way.
    grid->HeaderCfg()->SetFont()->SetName("TitleFont");
    grid->RowsCfg()->SetBGLines2()->SetName("Striped");
    grid->Indicator()->SetVisible(false);
    grid->Indicator()->RowImage()->SetImage("Glyphs", 4);
    grid->Notes()->SetShowLines(3);
    grid->TotalSummary()->SetOnlyVisibles(false);
    grid->TextEmpty()->SetText("Empty");
    grid->Tree()->SetTreeWidth(20);
    grid->InpMemo()->SetWantTabs(true);
    grid->InplaceEdit()->SetMargin(3);
    TQzGridColumn* column = grid->Columns()->Add();
    column->SetDataType(dtyDouble);
    column->Mask()->SetText(">.-");
    column->MaskSummary()->SetText("%");
    column->SetBGTitle()->SetName("TitleBG");
    column->CaptionId()->SetLabel("User", 12);
    column->InpButton()->SetButtonWidth(20);
    column->InpLookup()->SetDropDownCount(12);
    column->InpLookup()->SetOptions(TQzDbLookupOptions{looAutoHeight, looRefreshQuery});
    TQzGridColumn* edited = grid->Columns()->Add();
    // The column points at another component of the same form, so the link has to survive as a
    // reference and not as a copy of the edit.
    edited->SetInplaceEdit(edit);
    String text = FormText(source);
    text.replace(text.find(": TForm"), 7, ": TGridFormC");

    EXPECT_EQ(text.find("AutoDetect"), String::npos) << "defaults are not written";
    EXPECT_EQ(text.find("GraphicClass"), String::npos);
    RegisterFormText(TGridFormC::StaticClass(), text);
    std::unique_ptr<TGridFormC> form(CreateNewForm<TGridFormC>(nullptr));
    TQzGrid* copy = form->Grid();
    ASSERT_NE(copy, nullptr) << text;
    // This is asked before Rebuild, so that it speaks of the reading alone.
    EXPECT_FALSE(copy->LayoutChanged()) << "settings read from the form do not count as layout changes";
    copy->Rebuild();
    EXPECT_FALSE(copy->HeaderCfg()->Visible());
    EXPECT_EQ(copy->HeaderCfg()->SetFont()->Name(), "TitleFont");
    EXPECT_EQ(copy->RowsCfg()->SetBGLines2()->Name(), "Striped");
    EXPECT_FALSE(copy->Indicator()->Visible());
    EXPECT_EQ(copy->Indicator()->RowImage()->PkgName(), "Glyphs");
    EXPECT_EQ(copy->Indicator()->RowImage()->Id(), 4);
    EXPECT_EQ(copy->Notes()->ShowLines(), 3);
    EXPECT_FALSE(copy->TotalSummary()->OnlyVisibles());
    EXPECT_EQ(copy->TextEmpty()->StoredText(), "Empty");
    EXPECT_EQ(copy->Tree()->TreeWidth(), 20);
    EXPECT_TRUE(copy->InpMemo()->WantTabs());
    EXPECT_EQ(copy->InplaceEdit()->Margin(), 3);
    ASSERT_EQ(copy->Columns()->Count(), 2);
    auto* readEdit = As<TQzEdit>(form->FindComponent("Edit1"));
    // The source form is still alive and has an "Edit1" of its own; the column must be linked to
    // the one on the new form.
    EXPECT_EQ(copy->Columns()->Items(1)->InplaceEdit(), readEdit);
    // Reading the reference must also set up the way back, from the editor to the grid it serves.
    EXPECT_EQ(InplaceEditorGrid(readEdit), copy);
    TQzGridColumn* read = copy->Columns()->Items(0);
    EXPECT_EQ(read->Mask()->Text(), ">.-");
    // No alignment was set on the source column, so it has to follow from the mask text, which is
    // why Rebuild comes first.
    EXPECT_EQ(read->CellAlignment(), aliRight) << "the mask is parsed when the grid builds";
    EXPECT_EQ(read->MaskSummary()->Text(), "%");
    EXPECT_EQ(read->SummaryAlign(), aliCenter);
    EXPECT_EQ(read->SetBGTitle()->Name(), "TitleBG");
    EXPECT_EQ(read->CaptionId()->Id(), 12);
    EXPECT_EQ(read->InpButton()->ButtonWidth(), 20);
    EXPECT_EQ(read->InpLookup()->DropDownCount(), 12);
    // The extra parentheses keep the preprocessor from splitting the braced set at its comma into
    // two macro arguments.
    EXPECT_EQ(read->InpLookup()->Options(), (TQzDbLookupOptions{looAutoHeight, looRefreshQuery}));
    EXPECT_EQ(GridPart(FormText(*form)), GridPart(text));
}

}  // namespace
