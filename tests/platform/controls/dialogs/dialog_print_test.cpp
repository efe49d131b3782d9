// The print and printer set-up dialogs, answered through typed keys and clicks.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/classes/properties.h"
#include "platform/controls/dialogs/dialog_list.h"
#include "platform/controls/dialogs/print_dialog_form.h"
#include "platform/controls/dialogs/print_dialogs.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/stock/button.h"
#include "platform/controls/stock/choice_box.h"
#include "platform/controls/stock/custom_edit.h"
#include "platform/controls/stock/label.h"
#include "platform/rtl/conversions.h"
#include "support/print_server.h"
#include "tests/platform/controls/controls_fixture.h"
#include "tests/platform/controls/form_file_text.h"
#include "tests/platform/controls/printing/pdf_pages.h"

namespace fs = std::filesystem;

namespace {

// Drives the print and printer set-up dialogs as a user would and checks what they leave behind. A
// test hands WhenShown a function, which runs from the dialog's OnShow while Execute() is still
// under way and sends its keys and clicks through Display; once Execute() returns, the test
// compares the dialog and the shared Printer(). The fixture supplies a fresh printer, an empty
// folder and the texts of the notices that came up. Some tests go on to print and read the page
// size back from the PDF, and the final one sends both dialogs through form text.
class TPrintDialogTest : public TControlsTest {
protected:
    void SetUp() override {
        TControlsTest::SetUp();
        // Each test starts on a printer of its own and leaves the program's as it was.
        OldPrinter = SetPrinter(std::make_unique<TPrinter>());
        // The seed and the test's name together make the folder name, so two tests running side by
        // side do not write into the same folder.
        Folder = fs::temp_directory_path() /
                 ("qz_print_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left files here, and a leftover would change
        // what the dialogs find.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
        // The path is resolved only now because canonical() fails on a folder that does not exist.
        // Tests compare file names as text, so a temporary folder reached through a symbolic link
        // must be spelled the way it really is.
        Folder = fs::canonical(Folder);
        // Collects notices as they appear: a form that becomes active and has a label called
        // MessageText adds that label's caption. There may be no active form at all, and a form
        // without such a label adds nothing.
        Screen->OnActiveFormChange = [this](TObject*) {
            TCustomForm* form = Screen->ActiveForm();
            if (auto* text = form ? As<TLabel>(form->FindComponent("MessageText")) : nullptr)
                Notices.push_back(text->Caption());
        };
    }
    // The handler holds a pointer to this fixture, so it is dropped before anything else is taken
    // down. The base fixture goes last, as it was set up first.
    void TearDown() override {
        Screen->OnActiveFormChange = TNotifyEvent();
        SetPrinter(std::move(OldPrinter));
        fs::remove_all(Folder);
        TControlsTest::TearDown();
    }

    // Queues what the user does once the dialog's form is on the screen.
    template <class Form>
    void WhenShown(TCommonDialog& dialog, std::function<void(Form&)> act) {
        // The function is copied into the handler because it runs later, inside Execute(). The
        // cast to Form is unchecked, so a test must name the form class that its dialog really
        // shows: TPrintDialogForm for TPrintDialog, TPrinterSetupForm for TPrinterSetupDialog.
        dialog.OnShow = [act](TObject* sender) {
            act(*static_cast<Form*>(static_cast<TCommonDialog*>(sender)->Form()));
        };
    }
    // Presses and releases each key before the next, so this cannot express a held key; Retype
    // holds Shift down around a call for that.
    void Keys(std::initializer_list<Word> keys) {
        for (Word key : keys) {
            Display->KeyDown(key);
            Display->KeyUp(key);
        }
    }
    // Clicks the centre of the control, worked out in its own coordinates and then moved to the
    // screen's: a control 40 wide and 24 high is clicked at 20, 12 from its corner.
    void ClickMiddle(const TControl* control) {
        const TPoint p = control->ClientToScreen(TPoint{control->Width() / 2, control->Height() / 2});
        Display->Click(p.X, p.Y);
    }
    // Clicks into the edit and types `text` over what it holds.
    void Retype(const TEdit* edit, const String& text) {
        // The click gives the edit the focus, Home and Shift+End select all it holds, and Delete
        // empties it. Deleting first matters when the text is empty: typing nothing over a
        // selection would leave the old value standing.
        ClickMiddle(edit);
        Keys({VK_HOME});
        Display->KeyDown(VK_SHIFT);
        Keys({VK_END});
        Display->KeyUp(VK_SHIFT);
        Keys({VK_DELETE});
        Display->TypeText(text);
    }
    // Rows count from 0, and RowRect is taken in the list's own coordinates, so its middle is
    // converted to the screen's before the click.
    void ClickRow(const TDialogList* list, int row) {
        const TRect rect = list->RowRect(row);
        const TPoint p = list->ClientToScreen(TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
        Display->Click(p.X, p.Y);
        Settle();
    }
    // The picture is saved for looking at; no test compares it with anything.
    void SnapShot(TForm& form, const char* name) {
        Settle();
        Display->SaveWindowPng(form.Handle(), TestOutputFile(name));
    }

    // The machine's own printers stay out of what the dialogs list.
    TNoPrintServer NoServer;
    // Holds the program's own printer while the test's stands in for it; ownership moves here in
    // SetUp and back in TearDown.
    std::unique_ptr<TPrinter> OldPrinter;
    fs::path Folder;
    // Notice texts in the order they came up. A test that loops over cases clears this at the
    // start of each one, so that the count belongs to that case alone.
    std::vector<String> Notices;
};

}  // namespace

TEST_F(TPrintDialogTest, ThreeCollatedCopiesAreGivenBackAndToThePrinter) {
    TPrintDialog dialog(nullptr);
    std::vector<String> printers;
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        // The form is reached only while the dialog is up, so what it shows is copied out here and
        // compared after Execute().
        printers = form.PrinterList()->Items();
        Display->TypeText("3");  // over the copies, which have the focus and are selected
        ClickMiddle(form.CollateBox());
        SnapShot(form, "dialog_print.png");
        Keys({VK_RETURN});
    });
    ASSERT_TRUE(dialog.Execute());
    // With the machine's printers kept out, the file printer is the one entry left.
    EXPECT_EQ(printers, std::vector<String>{"PDF file"});
    EXPECT_EQ(dialog.Copies(), 3);
    EXPECT_TRUE(dialog.Collate());
    EXPECT_EQ(dialog.PrintRange(), prAllPages);
    EXPECT_EQ(Printer()->Copies(), 3);
    EXPECT_TRUE(Printer()->Collate());
    EXPECT_TRUE(Notices.empty());
}

TEST_F(TPrintDialogTest, TypedPagesWithinTheRangeChooseThePageRange) {
    TPrintDialog dialog(nullptr);
    dialog.SetOptions(TPrintDialogOptions{poPageNums});
    dialog.SetMinPage(1);
    dialog.SetMaxPage(5);
    dialog.SetFromPage(1);
    dialog.SetToPage(5);
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        // PagesBox is not clicked here: typing into the page edits is enough to turn the range
        // from all pages to prPageNums.
        Retype(form.FromEdit(), "2");
        Retype(form.ToEdit(), "3");
        Keys({VK_RETURN});
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.PrintRange(), prPageNums);
    EXPECT_EQ(dialog.FromPage(), 2);
    EXPECT_EQ(dialog.ToPage(), 3);
    EXPECT_TRUE(Notices.empty());
}

// A refused range keeps the dialog up with the notice naming the pages there
// are; the mended range is then taken.
TEST_F(TPrintDialogTest, APageRangeOutsideMinAndMaxIsRefused) {
    struct TCase {
        const char* from;
        const char* to;
    };
    // With pages 1 to 5 allowed, the cases are a start below the least page, an end above the
    // greatest, a start after the end, a start that is no number and an empty start.
    const TCase cases[] = {{"0", "3"}, {"2", "6"}, {"4", "2"}, {"x", "3"}, {"", "3"}};
    for (const TCase& c : cases) {
        Notices.clear();
        TPrintDialog dialog(nullptr);
        dialog.SetOptions(TPrintDialogOptions{poPageNums, poSelection});
        dialog.SetMinPage(1);
        dialog.SetMaxPage(5);
        WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
            ClickMiddle(form.PagesBox());
            Retype(form.FromEdit(), c.from);
            Retype(form.ToEdit(), c.to);
            Keys({VK_RETURN, VK_RETURN});  // OK, then OK on the notice
            Retype(form.FromEdit(), "1");
            Retype(form.ToEdit(), "4");
            Keys({VK_RETURN});
        });
        ASSERT_TRUE(dialog.Execute()) << c.from << "-" << c.to;
        // Exactly one notice shows that the bad range was refused and that the mended one, 1 to 4,
        // drew no second complaint. The count is asserted because Notices[0] is read next.
        ASSERT_EQ(Notices.size(), 1u) << c.from << "-" << c.to;
        EXPECT_NE(Notices[0].find("from 1 to 5"), String::npos) << Notices[0];
        EXPECT_EQ(dialog.FromPage(), 1);
        EXPECT_EQ(dialog.ToPage(), 4);
        Settle();
    }
}

TEST_F(TPrintDialogTest, CopiesOutsideOneTo999AreRefused) {
    // 0 and 1000 lie just outside the limits on either side; the other two are not numbers at all.
    for (const char* typed : {"0", "1000", "two", ""}) {
        Notices.clear();
        TPrintDialog dialog(nullptr);
        WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
            Retype(form.CopiesEdit(), typed);
            Keys({VK_RETURN, VK_RETURN});
            // 999 is the highest count allowed, so taking it also shows that the upper limit
            // itself is within the range.
            Retype(form.CopiesEdit(), "999");
            Keys({VK_RETURN});
        });
        ASSERT_TRUE(dialog.Execute()) << typed;
        ASSERT_EQ(Notices.size(), 1u) << typed;
        EXPECT_NE(Notices[0].find("between 1 and 999"), String::npos) << Notices[0];
        EXPECT_EQ(dialog.Copies(), 999);
        Settle();
    }
}

// Each field is changed before Escape, so a value written to the dialog or the printer ahead of OK
// would show up in the checks. The 7 goes into the copies edit, which has the focus when the form
// opens.
TEST_F(TPrintDialogTest, EscapeLeavesTheDialogAndThePrinterUnchanged) {
    Printer()->SetCopies(2);
    Printer()->SetFileName((Folder / "kept.pdf").string());
    TPrintDialog dialog(nullptr);
    dialog.SetOptions(TPrintDialogOptions{poPageNums, poPrintToFile});
    dialog.SetCopies(2);
    dialog.SetMinPage(1);
    dialog.SetMaxPage(9);
    dialog.SetFromPage(1);
    dialog.SetToPage(9);
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        Display->TypeText("7");
        ClickMiddle(form.CollateBox());
        ClickMiddle(form.PrintToFileBox());
        Retype(form.FromEdit(), "3");
        Retype(form.FileEdit(), (Folder / "other.pdf").string());
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Copies(), 2);
    EXPECT_FALSE(dialog.Collate());
    EXPECT_FALSE(dialog.PrintToFile());
    // Typing a page number ticks the page range on the form, yet that choice must not reach the
    // dialog either.
    EXPECT_EQ(dialog.PrintRange(), prAllPages);
    EXPECT_EQ(dialog.FromPage(), 1);
    EXPECT_EQ(Printer()->Copies(), 2);
    EXPECT_EQ(Printer()->FileName(), (Folder / "kept.pdf").string());
}

// What the options offer, as the form shows it.
TEST_F(TPrintDialogTest, OptionsOfferTheRangesPrintToFileAndHelp) {
    struct TCase {
        TPrintDialogOptions options;
        TPrintRange range;  // asked for
        bool pages, selection, toFileShown, toFileEnabled, help;
        const char* chosen;  // the range box shown ticked
    };
    // A range that is asked for but not offered falls back to all pages: the first case asks for
    // prPageNums without poPageNums and expects AllPagesBox ticked. The print-to-file box counts
    // as enabled even where it is hidden; only poDisablePrintToFile turns that off.
    const TCase cases[] = {
        {{}, prPageNums, false, false, false, true, false, "AllPagesBox"},
        {{poPageNums}, prPageNums, true, false, false, true, false, "PagesBox"},
        {{poSelection}, prSelection, false, true, false, true, false, "SelectionBox"},
        {{poSelection}, prPageNums, false, true, false, true, false, "AllPagesBox"},
        {{poPrintToFile}, prAllPages, false, false, true, true, false, "AllPagesBox"},
        {{poPrintToFile, poDisablePrintToFile}, prAllPages, false, false, true, false, false, "AllPagesBox"},
        {{poHelp, poWarning}, prAllPages, false, false, false, true, true, "AllPagesBox"},
    };
    for (const TCase& c : cases) {
        TPrintDialog dialog(nullptr);
        dialog.SetOptions(c.options);
        dialog.SetPrintRange(c.range);
        WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
            // The distance from the start of the table gives the case number, counted from 0, for
            // the failure message.
            const String at = "case " + IntToStr(&c - cases);
            EXPECT_EQ(form.PagesBox()->Enabled(), c.pages) << at;
            EXPECT_EQ(form.FromEdit()->Enabled(), c.pages) << at;
            EXPECT_EQ(form.SelectionBox()->Enabled(), c.selection) << at;
            EXPECT_EQ(form.PrintToFileBox()->Visible(), c.toFileShown) << at;
            EXPECT_EQ(form.PrintToFileBox()->Enabled(), c.toFileEnabled) << at;
            EXPECT_EQ(form.HelpButton()->Visible(), c.help) << at;
            auto* chosen = As<TChoiceBox>(form.FindComponent(c.chosen));
            ASSERT_NE(chosen, nullptr);
            EXPECT_TRUE(chosen->Checked()) << at;
            Keys({VK_ESCAPE});
        });
        EXPECT_FALSE(dialog.Execute());
    }
}

TEST_F(TPrintDialogTest, SelectionAndPrintToFileAreGivenBack) {
    TPrintDialog dialog(nullptr);
    dialog.SetOptions(TPrintDialogOptions{poSelection, poPrintToFile});
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        ClickMiddle(form.SelectionBox());
        ClickMiddle(form.PrintToFileBox());
        Keys({VK_RETURN});
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.PrintRange(), prSelection);
    EXPECT_TRUE(dialog.PrintToFile());
}

TEST_F(TPrintDialogTest, TheHelpButtonAsksForTheDialogsHelpContext) {
    TPrintDialog dialog(nullptr);
    dialog.SetOptions(TPrintDialogOptions{poHelp});
    dialog.SetHelpContext(42);
    intptr_t asked = 0;
    // The handler notes the context it is asked for and returns true to report the request as
    // dealt with. It writes to a local variable of this test.
    Application->OnHelp = [&](Word, intptr_t data, bool&) {
        asked = data;
        return true;
    };
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        ClickMiddle(form.HelpButton());
        // Asking for help leaves the dialog open, so Escape is still needed to end Execute().
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    // The application outlives this test while the handler refers to the local `asked`, so it has
    // to be removed before the test returns.
    Application->OnHelp = THelpEvent();
    EXPECT_EQ(asked, 42);
}

TEST_F(TPrintDialogTest, BrowseChoosesTheFileThePrinterWritesTo) {
    Printer()->SetFileName((Folder / "first.pdf").string());
    TPrintDialog dialog(nullptr);
    String shownFile;
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        shownFile = form.FileEdit()->Text();
        ClickMiddle(form.BrowseButton());
        // The name is typed without an ending: "second" comes back as second.pdf, beside
        // first.pdf.
        Display->TypeText("second");  // in the save dialog, which starts in the file's folder
        Keys({VK_RETURN});
        ClickMiddle(form.OkButton());  // Enter would click Browse, which has the focus now
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(shownFile, (Folder / "first.pdf").string());
    EXPECT_EQ(Printer()->FileName(), (Folder / "second.pdf").string());
    Settle();
}

TEST_F(TPrintDialogTest, AnOutputFileThatCannotBeWrittenIsRefused) {
    struct TCase {
        fs::path typed;
        const char* notice;
    };
    // The first path lies in a folder that was never made, the second is the test's own folder,
    // which exists but is no file.
    const TCase cases[] = {{Folder / "gone" / "out.pdf", "The folder does not exist."}, {Folder, "This is a folder."}};
    for (const TCase& c : cases) {
        Notices.clear();
        Printer()->SetFileName((Folder / "kept.pdf").string());
        TPrintDialog dialog(nullptr);
        WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
            Retype(form.FileEdit(), c.typed.string());
            // The first Enter presses OK and brings up the notice, the second closes the notice,
            // and Escape leaves the dialog, which is still open because the file was refused.
            Keys({VK_RETURN, VK_RETURN, VK_ESCAPE});
        });
        EXPECT_FALSE(dialog.Execute());
        ASSERT_EQ(Notices.size(), 1u) << c.typed;
        EXPECT_NE(Notices[0].find(c.notice), String::npos) << Notices[0];
        EXPECT_EQ(Printer()->FileName(), (Folder / "kept.pdf").string());
        Settle();
    }
}

TEST_F(TPrintDialogTest, SetUpInLandscapePrintsLandscapePages) {
    const fs::path file = Folder / "wide.pdf";
    TPrinterSetupDialog dialog(nullptr);
    String paper;
    WhenShown<TPrinterSetupForm>(dialog, [&](TPrinterSetupForm& form) {
        paper = form.PaperLabel()->Caption();
        ClickMiddle(form.LandscapeBox());
        Retype(form.FileEdit(), file.string());
        SnapShot(form, "dialog_print_setup.png");
        Keys({VK_RETURN});
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(paper, "A4");
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Printer()->FileName(), file.string());

    // The dialog has only set the printer up; a page is printed now to see that the choice reaches
    // the file.
    Printer()->BeginDoc();
    Printer()->Canvas()->TextOut(300, 300, "Across");
    Printer()->EndDoc();
    const String pdf = ReadPdfFile(file);
    const String boxStart = "/MediaBox [ 0 0 ";
    // A MediaBox lists left, bottom, right and top. With the first two fixed at 0 by the searched
    // text, the two numbers up to the closing bracket are the width and height in points.
    const size_t start = pdf.find(boxStart);
    ASSERT_NE(start, String::npos);
    const size_t end = pdf.find(" ]", start);
    ASSERT_NE(end, String::npos);
    std::istringstream box(pdf.substr(start + boxStart.size(), end - start - boxStart.size()));
    double width = 0, height = 0;
    ASSERT_TRUE(box >> width >> height);
    // Nothing may follow the two numbers, or the box would not have been the plain four values
    // expected.
    EXPECT_TRUE((box >> std::ws).eof());
    // A4 on its side, in points: 297 mm wide, 210 mm high.
    EXPECT_NEAR(width, 297 / 25.4 * 72, 0.5);
    // 297 mm is about 841.9 points and 210 mm about 595.3, so an upright page would miss both
    // checks by some 247 points, far beyond the half point allowed.
    EXPECT_NEAR(height, 210 / 25.4 * 72, 0.5);
}

TEST_F(TPrintDialogTest, SetUpShowsThePrintersOrientationAndEscapeKeepsIt) {
    Printer()->SetOrientation(poLandscape);
    Printer()->SetFileName((Folder / "kept.pdf").string());
    TPrinterSetupDialog dialog(nullptr);
    bool shownLandscape = false;
    WhenShown<TPrinterSetupForm>(dialog, [&](TPrinterSetupForm& form) {
        // Read before the click on PortraitBox, so it tells what the form took from the printer.
        // Both boxes are looked at, since exactly one of them should be ticked.
        shownLandscape = form.LandscapeBox()->Checked() && !form.PortraitBox()->Checked();
        ClickMiddle(form.PortraitBox());
        Retype(form.FileEdit(), (Folder / "other.pdf").string());
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(shownLandscape);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Printer()->FileName(), (Folder / "kept.pdf").string());
}

// The print dialog lists the CUPS printers before the file printer, starts
// on the default, and the printer chosen takes the job on its own paper.
TEST_F(TPrintDialogTest, TheDialogListsTheCupsPrintersAndTheChosenOneTakesTheJob) {
    std::string missing;
    auto server = TPrintServer::Start(missing);
    // Start() gives back no server when it cannot run one, and `missing` then tells why; the test
    // is skipped rather than failed.
    if (!server) GTEST_SKIP() << missing;
    server->AddPrinter("Lab");
    server->AddPrinter("Office", {"media-default=iso_a5_148x210mm"});
    server->SetDefault("Lab");
    // The printer from SetUp was made before this server had any printers, so a new one takes its
    // place once the printers and the default are set. The program's own printer stays in
    // OldPrinter.
    SetPrinter(std::make_unique<TPrinter>());
    TPrintDialog dialog(nullptr);
    std::vector<String> printers;
    int shown = -1;
    WhenShown<TPrintDialogForm>(dialog, [&](TPrintDialogForm& form) {
        printers = form.PrinterList()->Items();
        shown = form.PrinterList()->ItemIndex();
        // Row 1 is Office, the second entry, so the choice differs from the default, Lab, in row
        // 0.
        ClickRow(form.PrinterList(), 1);
        SnapShot(form, "dialog_print_cups.png");
        ClickMiddle(form.OkButton());
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(printers, (std::vector<String>{"Lab", "Office", "PDF file"}));
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(Printer()->PrinterIndex(), 1);

    Printer()->BeginDoc();
    Printer()->Canvas()->TextOut(300, 300, "Chosen");
    Printer()->EndDoc();
    // The job may arrive after EndDoc() has returned, so the document is read only once the server
    // has it.
    ASSERT_TRUE(server->WaitForJob("Office"));
    const TPdfPageSize size = PdfFirstPageSize(ReadPdfFile(server->Document("Office")));
    // A5 is 148 mm or about 419.5 points wide. The height of 210 mm equals the width of A4, so it
    // is the width that tells the two upright papers apart.
    EXPECT_NEAR(size.Width, 148 / 25.4 * 72, 0.5);
    EXPECT_NEAR(size.Height, 210 / 25.4 * 72, 0.5);
}

TEST_F(TPrintDialogTest, SetUpShowsThePaperOfThePrinterChosenInItsList) {
    std::string missing;
    auto server = TPrintServer::Start(missing);
    if (!server) GTEST_SKIP() << missing;
    server->AddPrinter("Lab", {"media-default=na_letter_8.5x11in"});
    server->AddPrinter("Office", {"media-default=iso_a5_148x210mm"});
    server->SetDefault("Lab");
    SetPrinter(std::make_unique<TPrinter>());
    TPrinterSetupDialog dialog(nullptr);
    std::vector<String> papers;
    WhenShown<TPrinterSetupForm>(dialog, [&](TPrinterSetupForm& form) {
        // The caption is read three times: as the form opens on the default printer, after the
        // click on Office, and after the step down to the file printer.
        papers.push_back(form.PaperLabel()->Caption());
        ClickRow(form.PrinterList(), 1);
        papers.push_back(form.PaperLabel()->Caption());
        Keys({VK_DOWN});  // to the file printer, below the rows in sight
        Settle();
        papers.push_back(form.PaperLabel()->Caption());
        Keys({VK_ESCAPE});
    });
    EXPECT_FALSE(dialog.Execute());
    // Lab and Office show the paper each was added with; the file printer shows A4, as it does in
    // the landscape test.
    EXPECT_EQ(papers, (std::vector<String>{"Letter", "A5", "A4"}));
}

// The printer cannot change in the middle of a document: the dialog says so
// instead of pretending the change was made.
TEST_F(TPrintDialogTest, SetUpWhilePrintingRaisesAndChangesNothing) {
    Printer()->SetFileName((Folder / "busy.pdf").string());
    // The document is left open on purpose, so that the dialog is answered while the printer is
    // busy.
    Printer()->BeginDoc();
    TPrinterSetupDialog dialog(nullptr);
    WhenShown<TPrinterSetupForm>(dialog, [&](TPrinterSetupForm& form) {
        ClickMiddle(form.LandscapeBox());
        Keys({VK_RETURN});
    });
    // The refusal leaves Execute() as an exception, not as a notice with the dialog kept open.
    EXPECT_THROW(dialog.Execute(), EPrinter);
    EXPECT_EQ(Printer()->Orientation(), poPortrait);
    // Ends the open document, so that TearDown does not drop a printer that is still printing.
    Printer()->Abort();
}

namespace {

// The form class that the text below names. DialogShow does nothing because the test needs only a
// method that OnShow can be bound to, read from and written back to by name.
class TPrintingForm : public TForm {
    QZ_OBJECT(TPrintingForm, TForm)
public:
    explicit TPrintingForm(TComponent* owner) : TForm(owner) {}
    void DialogShow(TObject*) {}
};

// PrintDialog1 sets many properties, while PrintDialog2 sets none and so shows what is written for
// a dialog left at its defaults.
const char* const printingFormText = R"(object PrintingForm: TPrintingForm
  object PrintDialog1: TPrintDialog
    Collate = True
    Copies = 4
    FromPage = 2
    MinPage = 1
    MaxPage = 12
    Options = [poPageNums, poSelection, poHelp]
    PrintToFile = True
    PrintRange = prPageNums
    ToPage = 7
    HelpContext = 300
    OnShow = DialogShow
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
    HelpContext = 301
  end
  object PrintDialog2: TPrintDialog
  end
end
)";

}  // namespace

// Publishes DialogShow under its name, which lets the reader bind "OnShow = DialogShow" and the
// writer turn the handler back into that name.
QZ_PUBLISHED(TPrintingForm, TForm) { method("DialogShow", &T::DialogShow); }

TEST_F(TPrintDialogTest, BothDialogsRoundTripThroughAFormFile) {
    // The form enters the fixture's list before its text is read, so it is not lost if the reading
    // throws.
    auto read = [&](const String& text) {
        auto* form = new TPrintingForm(nullptr);
        Forms.push_back(form);
        ReadFormText(form, text);
        return form;
    };
    TPrintingForm* form = read(printingFormText);
    auto* print = As<TPrintDialog>(form->FindComponent("PrintDialog1"));
    auto* setup = As<TPrinterSetupDialog>(form->FindComponent("PrinterSetupDialog1"));
    auto* plain = As<TPrintDialog>(form->FindComponent("PrintDialog2"));
    ASSERT_NE(print, nullptr);
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(print->Collate());
    EXPECT_EQ(print->Copies(), 4);
    EXPECT_EQ(print->FromPage(), 2);
    EXPECT_EQ(print->ToPage(), 7);
    EXPECT_EQ(print->MinPage(), 1);
    EXPECT_EQ(print->MaxPage(), 12);
    EXPECT_EQ(print->Options(), (TPrintDialogOptions{poPageNums, poSelection, poHelp}));
    EXPECT_TRUE(print->PrintToFile());
    EXPECT_EQ(print->PrintRange(), prPageNums);
    EXPECT_EQ(print->HelpContext(), 300);
    EXPECT_TRUE(bool(print->OnShow));
    EXPECT_EQ(setup->HelpContext(), 301);

    const String written = WriteFormText(form);
    // Forms are known by name: the copy reads under its own once this one steps aside.
    form->SetName("Original");
    EXPECT_EQ(written, WriteFormText(read(written)));
    // Defaults are left out: the plain dialog is written bare.
    EXPECT_NE(written.find("object PrintDialog2: TPrintDialog\r\n  end"), String::npos) << written;
    // Comparing the two texts would miss a property dropped on the first write, since both would
    // then lack it; these lines are therefore looked for one by one.
    for (const char* line : {"Copies = 4", "Options = [poPageNums, poSelection, poHelp]", "PrintRange = prPageNums",
                             "HelpContext = 301", "OnShow = DialogShow"})
        EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
}
