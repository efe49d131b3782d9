// A rich edit's document printed on a printer of a private CUPS server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/controls/printing/printer.h"
#include "platform/controls/rich/rich_edit.h"
#include "support/print_server.h"
#include "support/scoped_folder.h"
#include "tests/platform/controls/edit_fixture.h"
#include "tests/platform/controls/printing/pdf_pages.h"
#include "tests/platform/controls/printing/pdf_render.h"

namespace {

class TRichPrintTest : public TEditTest {
protected:
    void SetUp() override {
        TEditTest::SetUp();
        std::string missing;
        Server = TPrintServer::Start(missing);
        if (!Server) GTEST_SKIP() << missing;
        Server->AddPrinter("Office");
        Server->SetDefault("Office");
        OldPrinter = SetPrinter(std::make_unique<TPrinter>());
    }
    void TearDown() override {
        if (OldPrinter) SetPrinter(std::move(OldPrinter));
        TEditTest::TearDown();
    }

    // Enough lines for several pages.
    TRichEdit* NewLongDocument() {
        auto* edit = NewEdit<TRichEdit>("", 280, 200);
        String text;
        for (int line = 1; line <= 200; ++line) text += "Line " + std::to_string(line) + " of the letter\r\n";
        edit->Lines()->SetText(text);
        return edit;
    }

    std::unique_ptr<TPrintServer> Server;
    std::unique_ptr<TPrinter> OldPrinter;
};

}  // namespace

TEST_F(TRichPrintTest, TheDocumentArrivesAtTheDefaultPrinterWithEveryPage) {
    TRichEdit* edit = NewLongDocument();
    // The same document in a file tells how many pages it has.
    TScopedFolder folder;
    Printer()->SetFileName((folder.Path() / "letter.pdf").string());
    edit->Print("Letter");
    Printer()->SetFileName("");
    const long pages = PdfPageCount(ReadPdfFile(folder.Path() / "letter.pdf"));
    ASSERT_GT(pages, 1);

    edit->Print("Letter");
    ASSERT_TRUE(Server->WaitForJob("Office"));
    const std::string pdf = ReadPdfFile(Server->Document("Office"));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(PdfPageCount(pdf), pages);
    // The job carries the text itself.
    if (PdfToolsInstalled()) {
        EXPECT_NE(PdfPageText(Server->Document("Office"), 1).find("Line 1 of the letter"), std::string::npos);
    }
}

// Each page holds its own lines as text a reader can select and search.
TEST_F(TRichPrintTest, ThePrintedLinesAreTextOnTheirPages) {
    if (!PdfToolsInstalled()) GTEST_SKIP() << "pdftotext or pdftoppm (poppler-utils) is not installed";
    TRichEdit* edit = NewLongDocument();
    TScopedFolder folder;
    const std::filesystem::path file = folder.Path() / "letter.pdf";
    Printer()->SetFileName(file.string());
    edit->Print("Letter");
    Printer()->SetFileName("");
    const std::string pdf = ReadPdfFile(file);
    const long pages = PdfPageCount(pdf);
    ASSERT_GT(pages, 1);
    const std::string first = PdfPageText(file, 1);
    EXPECT_NE(first.find("Line 1 of the letter"), std::string::npos) << first;
    EXPECT_EQ(first.find("Line 200 of the letter"), std::string::npos);
    EXPECT_NE(PdfPageText(file, int(pages)).find("Line 200 of the letter"), std::string::npos);
    EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
}

// The printer's refusal reaches the caller, not a complaint about a document
// that is no longer being printed.
TEST_F(TRichPrintTest, ARefusedJobRaisesThePrintersError) {
    TRichEdit* edit = NewLongDocument();
    Server->RejectJobs("Office");
    try {
        edit->Print("Letter");
        ADD_FAILURE() << "the job was taken";
    } catch (const EPrinter& e) {
        EXPECT_NE(String(e.Message()).find("\"Office\" refused"), String::npos) << e.Message();
    }
    EXPECT_FALSE(Printer()->Printing());
}
