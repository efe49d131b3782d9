// Every stock control in one text form file, written by hand as a developer
// writes one: read into a form, each component there with its properties,
// written back and read again to the same text.
#include <memory>

#include "platform/classes/properties.h"
#include "platform/controls/core/actions.h"
#include "platform/controls/core/timer.h"
#include "platform/controls/dialogs/color_dialog.h"
#include "platform/controls/dialogs/file_dialogs.h"
#include "platform/controls/dialogs/find_dialogs.h"
#include "platform/controls/dialogs/font_dialog.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/controls/grids/draw_grid.h"
#include "platform/controls/images/image_list.h"
#include "platform/controls/core/menus.h"
#include "platform/controls/dialogs/print_dialogs.h"
#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/controls/stock/memo.h"
#include "platform/controls/core/scroll_box.h"
#include "platform/controls/stock/shape.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/shortcuts.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"

namespace {

// The form class named in the form text. Apart from the one that draws, its handlers are empty:
// the tests only check that the events are bound to them by name. The text and the QZ_PUBLISHED
// table below use the same names, so a handler is renamed in all three places.
class TStockForm : public TForm {
    QZ_OBJECT(TStockForm, TForm)
public:
    explicit TStockForm(TComponent* owner) : TForm(owner) {}
    void Edit1Change(TObject*) {}
    void Button1Click(TObject*) {}
    void OpenActionExecute(TObject*) {}
    void Timer1Timer(TObject*) {}
    void DialogShow(TObject*) {}
    void FindDialog1Find(TObject*) {}
    // Day numbers in the cells, so that the picture shows the handler ran.
    void DrawGrid1DrawCell(TObject* sender, int col, int row, const TRect& rect, TGridDrawState) {
        auto* grid = As<TDrawGrid>(sender);
        // Row 0 and column 0 are left empty as headings, and a sender of another class is ignored.
        if (!grid || row == 0 || col == 0) return;
        // The seven columns less the heading leave six numbers to a row. Column 3 of row 2 shows
        // (2 - 1) * 6 + 3 = 9, and the last cell, column 6 of row 5, shows 30.
        grid->Canvas()->TextOut(rect.Left + 4, rect.Top + 2, IntToStr((row - 1) * 6 + col));
    }
};

// The form as far as the file dialogs.
const char* const stockFormHead = R"(object StockForm: TStockForm
  Left = 100
  Top = 60
  BorderStyle = bsSingle
  Caption = 'Stock controls'
  ClientWidth = 560
  ClientHeight = 300
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 41
    Align = alTop
    TabOrder = 0
    object Label1: TLabel
      Left = 8
      Top = 14
      Caption = '&Name:'
      FocusControl = Edit1
    end
    object Edit1: TEdit
      Left = 56
      Top = 10
      Width = 150
      Height = 21
      MaxLength = 40
      TabOrder = 0
      Text = 'Ada'
      OnChange = Edit1Change
    end
    object Button1: TButton
      Left = 472
      Top = 8
      Width = 75
      Height = 25
      Caption = '&OK'
      Default = True
      ModalResult = 1
      PopupMenu = PopupMenu1
      TabOrder = 1
      OnClick = Button1Click
    end
  end
  object Memo1: TMemo
    Left = 8
    Top = 48
    Width = 180
    Height = 80
    Lines.Strings = (
      'first line'
      'second line')
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object RichEdit1: TRichEdit
    Left = 196
    Top = 48
    Width = 180
    Height = 80
    Lines.Strings = (
      'Rich text read from'
      'the form file')
    ReadOnly = True
    TabOrder = 2
  end
  object DrawGrid1: TDrawGrid
    Left = 8
    Top = 136
    Width = 368
    Height = 156
    ColCount = 7
    RowCount = 6
    DefaultColWidth = 50
    DefaultRowHeight = 24
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine]
    ScrollBars = ssNone
    TabOrder = 3
    ColWidths = (
      40
      50
      50
      50
      50
      50
      50)
    OnDrawCell = DrawGrid1DrawCell
  end
  object ScrollBox1: TScrollBox
    Left = 384
    Top = 48
    Width = 168
    Height = 244
    TabOrder = 4
    object Shape1: TShape
      Left = 8
      Top = 8
      Width = 64
      Height = 64
      Brush.Color = clYellow
      Pen.Width = 2
      Shape = stEllipse
    end
  end
  object FileMenu1: TPopupMenu
    object File1: TMenuItem
      Caption = '&File'
      object Open1: TMenuItem
        Action = OpenAction
      end
      object Exit1: TMenuItem
        Caption = 'E&xit'
      end
    end
  end
  object PopupMenu1: TPopupMenu
    Alignment = paRight
    object Copy1: TMenuItem
      Caption = '&Copy'
      ShortCut = 16451
    end
  end
  object ActionList1: TActionList
    object OpenAction: TAction
      Category = 'File'
      Caption = '&Open...'
      ShortCut = 16463
      OnExecute = OpenActionExecute
    end
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 250
    OnTimer = Timer1Timer
  end
  object ImageList1: TImageList
    Width = 2
    Height = 1
  end
  object OpenDialog1: TOpenDialog
    DefaultExt = 'txt'
    Filter = 'Text files (*.txt)|*.txt'
    Options = [ofFileMustExist]
    OnShow = DialogShow
  end
  object SaveDialog1: TSaveDialog
    Title = 'Save the notes'
    Options = [ofOverwritePrompt]
  end
  object OpenPictureDialog1: TOpenPictureDialog
    InitialDir = 'pictures'
  end
  object SavePictureDialog1: TSavePictureDialog
    FileName = 'picture.png'
  end
)";

// Goes on inside the form object that the first part leaves open, so each object here is indented
// as a direct child of the form. ReplaceDialog1 and PrinterSetupDialog1 set little or nothing,
// which covers components left at their defaults.
const char* const stockFormOtherDialogs = R"(  object ColorDialog1: TColorDialog
    Color = clTeal
    CustomColors.Strings = (
      'ColorA=808022')
    Options = [cdFullOpen]
  end
  object FontDialog1: TFontDialog
    Font.Name = 'Liberation Mono'
    Font.Style = [fsBold]
    MaxFontSize = 48
    Options = [fdEffects, fdLimitSize]
  end
  object FindDialog1: TFindDialog
    FindText = 'needle'
    Options = [frDown, frMatchCase]
    OnFind = FindDialog1Find
  end
  object ReplaceDialog1: TReplaceDialog
    ReplaceText = 'thread'
  end
  object PrintDialog1: TPrintDialog
    Collate = True
    Copies = 2
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
  end
)";

// Closes the form object that the first part opens.
const char* const stockFormTail = "end\n";

// The first part is made a String before anything is added, as two plain character pointers cannot
// be joined with +.
String StockFormText() { return String(stockFormHead) + stockFormOtherDialogs + stockFormTail; }

}  // namespace

// Ties the handler names that stand in the form text to the methods of the form. The strings have
// to match the text letter by letter, including the one for drawing the grid, whose handler takes
// other parameters than the rest.
QZ_PUBLISHED(TStockForm, TForm) {
    method("Edit1Change", &T::Edit1Change);
    method("Button1Click", &T::Button1Click);
    method("OpenActionExecute", &T::OpenActionExecute);
    method("Timer1Timer", &T::Timer1Timer);
    method("DialogShow", &T::DialogShow);
    method("FindDialog1Find", &T::FindDialog1Find);
    method("DrawGrid1DrawCell", &T::DrawGrid1DrawCell);
}

namespace {

// Both tests read their form through this fixture and look its components up by name and class.
class TFormFileStockTest : public TControlsTest {
protected:
    TStockForm* ReadStockForm(const String& text) {
        // Made without an owner, so no other component deletes the form; the list in the fixture
        // keeps track of it.
        auto* form = CreateNewForm<TStockForm>(nullptr);
        // Listed before the text is read, so the fixture knows the form even when reading fails
        // half way.
        Forms.push_back(form);
        ReadFormText(form, text);
        return form;
    }
    template <class C>
    static C* Find(TComponent* form, const char* name) {
        // The callers use the result at once without testing it, so the name has to exist in the
        // form text with this class. A new lookup therefore needs its object in the text first.
        return As<C>(form->FindComponent(name));
    }
};

TEST_F(TFormFileStockTest, EveryStockControlComesFromOneFormFile) {
    // The remaining checks read this one form and do not change it, so their order is free until
    // it is shown.
    TStockForm* form = ReadStockForm(StockFormText());

    struct TPlaced {
        const char* name;
        TClass cls;
    };
    // File1 and OpenAction are nested in a menu and an action list, yet they are found from the
    // form like the rest: nesting in the text sets the parent and not the scope of the name.
    const TPlaced placed[] = {
        {"Panel1", TPanel::StaticClass()},
        {"Label1", TLabel::StaticClass()},
        {"Edit1", TEdit::StaticClass()},
        {"Button1", TButton::StaticClass()},
        {"Memo1", TMemo::StaticClass()},
        {"RichEdit1", TRichEdit::StaticClass()},
        {"DrawGrid1", TDrawGrid::StaticClass()},
        {"ScrollBox1", TScrollBox::StaticClass()},
        {"Shape1", TShape::StaticClass()},
        {"FileMenu1", TPopupMenu::StaticClass()},
        {"File1", TMenuItem::StaticClass()},
        {"PopupMenu1", TPopupMenu::StaticClass()},
        {"ActionList1", TActionList::StaticClass()},
        {"OpenAction", TAction::StaticClass()},
        {"Timer1", TTimer::StaticClass()},
        {"ImageList1", TImageList::StaticClass()},
        {"OpenDialog1", TOpenDialog::StaticClass()},
        {"SaveDialog1", TSaveDialog::StaticClass()},
        {"OpenPictureDialog1", TOpenPictureDialog::StaticClass()},
        {"SavePictureDialog1", TSavePictureDialog::StaticClass()},
        {"ColorDialog1", TColorDialog::StaticClass()},
        {"FontDialog1", TFontDialog::StaticClass()},
        {"FindDialog1", TFindDialog::StaticClass()},
        {"ReplaceDialog1", TReplaceDialog::StaticClass()},
        {"PrintDialog1", TPrintDialog::StaticClass()},
        {"PrinterSetupDialog1", TPrinterSetupDialog::StaticClass()},
    };
    for (const TPlaced& p : placed) {
        TComponent* component = form->FindComponent(p.name);
        // A missing component ends the test here, since the next line uses the pointer and the
        // lookups further down do so unchecked.
        ASSERT_NE(component, nullptr) << p.name;
        // Compares the exact class, so a component created as its base class does not pass.
        EXPECT_EQ(component->ClassType(), p.cls) << p.name;
    }

    // Parents and references.
    EXPECT_EQ(Find<TEdit>(form, "Edit1")->Parent(), Find<TPanel>(form, "Panel1"));
    // The shape's object stands inside that of the scroll box, and this nesting alone makes the
    // box its parent.
    EXPECT_EQ(Find<TShape>(form, "Shape1")->Parent(), Find<TScrollBox>(form, "ScrollBox1"));
    // The label comes before Edit1 in the text, so the reference names a component that does not
    // exist yet when it is read, and it has to be filled in later. The same goes for the button's
    // popup menu and the action of Open1.
    EXPECT_EQ(Find<TLabel>(form, "Label1")->FocusControl(), Find<TEdit>(form, "Edit1"));
    EXPECT_EQ(Find<TButton>(form, "Button1")->PopupMenu(), Find<TPopupMenu>(form, "PopupMenu1"));
    // Open1 has a single line in the text, its action. The caption checked below can thus come
    // only from OpenAction, which is read after the menu item.
    TMenuItem* open = Find<TMenuItem>(form, "Open1");
    EXPECT_EQ(open->Action(), Find<TAction>(form, "OpenAction"));
    EXPECT_EQ(open->Caption(), "&Open...") << "from its action";
    EXPECT_EQ(open->Parent(), Find<TMenuItem>(form, "File1"));

    // A property or two of each, as the file says.
    EXPECT_EQ(Find<TPanel>(form, "Panel1")->Align(), alTop);
    EXPECT_EQ(Find<TLabel>(form, "Label1")->Caption(), "&Name:");
    EXPECT_EQ(Find<TEdit>(form, "Edit1")->Text(), "Ada");
    EXPECT_EQ(Find<TEdit>(form, "Edit1")->MaxLength(), 40);
    // The event knows the name of its handler, so the binding is checked without a change to the
    // text.
    EXPECT_EQ(Find<TEdit>(form, "Edit1")->OnChange.Name(), "Edit1Change");
    EXPECT_TRUE(Find<TButton>(form, "Button1")->Default());
    // The text stores the plain number 1, which is mrOk.
    EXPECT_EQ(Find<TButton>(form, "Button1")->ModalResult(), mrOk);
    EXPECT_EQ(Find<TMemo>(form, "Memo1")->Lines()->Count(), 2);
    EXPECT_EQ(Find<TMemo>(form, "Memo1")->ScrollBars(), ssVertical);
    EXPECT_EQ(Find<TRichEdit>(form, "RichEdit1")->Lines()->Count(), 2);
    // Counted from 0, so this is the second of the two lines.
    EXPECT_EQ(Find<TRichEdit>(form, "RichEdit1")->Lines()->Strings(1), "the form file");
    EXPECT_TRUE(Find<TRichEdit>(form, "RichEdit1")->ReadOnly());
    auto* grid = Find<TDrawGrid>(form, "DrawGrid1");
    EXPECT_EQ(grid->ColCount(), 7);
    // The list of widths goes over DefaultColWidth: the heading column has 40 and the others keep
    // 50.
    EXPECT_EQ(grid->ColWidths(0), 40);
    EXPECT_EQ(grid->ColWidths(1), 50);
    EXPECT_EQ(grid->ScrollBars(), ssNone);
    EXPECT_EQ(grid->OnDrawCell.Name(), "DrawGrid1DrawCell");
    EXPECT_EQ(Find<TShape>(form, "Shape1")->Shape(), stEllipse);
    EXPECT_EQ(Find<TShape>(form, "Shape1")->Brush()->Color(), clYellow);
    EXPECT_EQ(Find<TPopupMenu>(form, "PopupMenu1")->Alignment(), paRight);
    // The text holds the number 16451, which is 16384 for Ctrl plus 67 for the letter C.
    // OpenAction's 16463 is made the same way with 79, the letter O.
    EXPECT_EQ(Find<TMenuItem>(form, "Copy1")->ShortCut(), TextToShortCut("Ctrl+C"));
    EXPECT_EQ(Find<TAction>(form, "OpenAction")->Category(), "File");
    EXPECT_EQ(Find<TAction>(form, "OpenAction")->OnExecute().Name(), "OpenActionExecute");
    // Switched off in the text, so the timer does not fire while the form is shown below.
    EXPECT_FALSE(Find<TTimer>(form, "Timer1")->Enabled());
    EXPECT_EQ(Find<TTimer>(form, "Timer1")->Interval(), 250);
    EXPECT_EQ(Find<TImageList>(form, "ImageList1")->Width(), 2);
    EXPECT_EQ(Find<TOpenDialog>(form, "OpenDialog1")->DefaultExt(), "txt");
    EXPECT_EQ(Find<TOpenDialog>(form, "OpenDialog1")->OnShow.Name(), "DialogShow");
    EXPECT_EQ(Find<TSaveDialog>(form, "SaveDialog1")->Title(), "Save the notes");
    EXPECT_EQ(Find<TOpenPictureDialog>(form, "OpenPictureDialog1")->InitialDir(), "pictures");
    EXPECT_EQ(Find<TSavePictureDialog>(form, "SavePictureDialog1")->FileName(), "picture.png");
    EXPECT_EQ(Find<TColorDialog>(form, "ColorDialog1")->Color(), clTeal);
    EXPECT_EQ(Find<TColorDialog>(form, "ColorDialog1")->CustomColors()->Strings(0), "ColorA=808022");
    EXPECT_EQ(Find<TFontDialog>(form, "FontDialog1")->Font()->Name(), "Liberation Mono");
    EXPECT_EQ(Find<TFontDialog>(form, "FontDialog1")->MaxFontSize(), 48);
    // The whole set is compared, so an option left over from the defaults would fail as much as a
    // missing one.
    EXPECT_EQ(Find<TFindDialog>(form, "FindDialog1")->Options(), (TFindOptions{frDown, frMatchCase}));
    EXPECT_EQ(Find<TFindDialog>(form, "FindDialog1")->OnFind.Name(), "FindDialog1Find");
    EXPECT_EQ(Find<TReplaceDialog>(form, "ReplaceDialog1")->ReplaceText(), "thread");
    EXPECT_EQ(Find<TPrintDialog>(form, "PrintDialog1")->Copies(), 2);
    EXPECT_TRUE(Find<TPrintDialog>(form, "PrintDialog1")->Collate());

    // And it shows what the file describes.
    form->Show();
    // Painting has to be finished before the picture is saved and the pixel is read.
    Settle();
    Display->SaveWindowPng(form->Handle(), TestOutputFile("form_file_stock.png"));
    auto* shape = Find<TShape>(form, "Shape1");
    // The shape is 64 by 64, so (32, 32) is its middle, far from the outline 2 pixels wide: the
    // pixel there shows the brush and not the pen.
    const TPoint centre = shape->ClientToScreen(TPoint{32, 32});
    EXPECT_EQ(Display->GetScreenPixel(centre.X, centre.Y), COLORREF(ColorToRGB(clYellow)));
}

TEST_F(TFormFileStockTest, TheStockFormGoesBackToTextAndReadsAgainTheSame) {
    // Stands outside the block because the text is needed after the first form is gone.
    String written;
    {
        // Gone before the copy is read, which then takes the same name.
        std::unique_ptr<TStockForm> first(ReadStockForm(StockFormText()));
        // The unique_ptr owns the form from here on. Left in the list, the pointer would outlive
        // the form at the end of this block and the fixture would be holding a deleted one.
        Forms.clear();
        written = WriteFormText(first.get());
    }
    // Comparing two written texts cannot show what both of them lack, so a few objects and
    // references are looked for in the first. On failure the whole text is printed with the line.
    for (const char* line : {"object DrawGrid1: TDrawGrid", "object ImageList1: TImageList",
                             "object OpenDialog1: TOpenDialog", "object SavePictureDialog1: TSavePictureDialog",
                             "object ColorDialog1: TColorDialog", "object PrinterSetupDialog1: TPrinterSetupDialog",
                             "Action = OpenAction", "object FileMenu1: TPopupMenu", "FocusControl = Edit1"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
    TStockForm* again = ReadStockForm(written);
    // The measure is the first text written and not the one typed by hand, which may order or
    // spell its properties differently. Writing what was just read has to change nothing.
    EXPECT_EQ(WriteFormText(again), written);
    // Ranges that follow the children are not stored, so scrolling stays automatic.
    EXPECT_TRUE(again->AutoScroll());
    EXPECT_TRUE(Find<TScrollBox>(again, "ScrollBox1")->AutoScroll());
    // Checked on the form itself as well: the width of 40 and the image height of 1 have been
    // through reading, writing and reading again.
    EXPECT_EQ(Find<TDrawGrid>(again, "DrawGrid1")->ColWidths(0), 40);
    EXPECT_EQ(Find<TImageList>(again, "ImageList1")->Height(), 1);
}

}  // namespace
