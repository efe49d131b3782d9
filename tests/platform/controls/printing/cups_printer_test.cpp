// The printer on a private CUPS server: the printers and their paper as CUPS
// lists them, and documents sent to them as PDF jobs; and without CUPS.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/controls/printing/cups_library.h"
#include "platform/controls/printing/print_queues.h"
#include "platform/controls/printing/printer.h"
#include "platform/controls/printing/printer_error.h"
#include "support/print_server.h"
#include "support/scoped_folder.h"
#include "tests/platform/controls/printing/pdf_pages.h"

namespace fs = std::filesystem;

namespace {

class TCupsPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents on their way to a printer are spooled in a folder of this
        // test's own, where another program's cannot be mistaken for them.
        if (const char* old = std::getenv("TMPDIR")) OldTemp = old;
        ::setenv("TMPDIR", SpoolFolder.Path().c_str(), 1);
        if (!StartServer()) GTEST_SKIP() << Missing;
    }
    void TearDown() override {
        if (OldTemp) ::setenv("TMPDIR", OldTemp->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }

    bool StartServer() {
        Server = TPrintServer::Start(Missing);
        return Server != nullptr;
    }
    static int IndexOf(const TPrinter& printer, const String& name) { return printer.Printers()->IndexOf(name); }
    static std::vector<String> Names(const TPrinter& printer) {
        std::vector<String> names;
        for (int i = 0; i < printer.Printers()->Count(); ++i) names.push_back(printer.Printers()->Strings(i));
        return names;
    }
    // Documents on their way to a printer that were left behind.
    int SpoolFiles() const {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(SpoolFolder.Path()))
            if (entry.path().filename().string().rfind("qz-print-", 0) == 0) ++count;
        return count;
    }
    static std::vector<std::string> Lines(const fs::path& file) {
        std::vector<std::string> lines;
        std::istringstream text(ReadPdfFile(file));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    static int PixelsOf(double mm) { return static_cast<int>(mm / 25.4 * TPrinter::PrinterResolution + 0.5); }

    // Where the server has gone, CUPS must find none rather than the machine's.
    TNoPrintServer NoServer;
    TScopedFolder SpoolFolder;
    std::optional<std::string> OldTemp;
    std::string Missing;
    std::unique_ptr<TPrintServer> Server;
};

}  // namespace

TEST_F(TCupsPrinterTest, TheCupsPrintersComeFirstAndTheDefaultIsChosen) {
    Server->AddPrinter("Office");
    Server->AddPrinter("Lab");
    const std::vector<String> expected{"Lab", "Office", TPrinter::FilePrinterName};
    TPrinter withoutDefault;
    EXPECT_EQ(Names(withoutDefault), expected);
    EXPECT_EQ(withoutDefault.PrinterIndex(), 2);  // no default printer: the file

    Server->SetDefault("Office");
    TPrinter printer;
    EXPECT_EQ(Names(printer), expected);
    EXPECT_EQ(printer.PrinterIndex(), 1);
    printer.SetPrinterIndex(0);
    EXPECT_EQ(printer.PrinterIndex(), 0);
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterIndex(), 1);
}

TEST_F(TCupsPrinterTest, EachPrinterGivesItsDefaultPaperAndOrientation) {
    struct TCase {
        const char* name;
        std::vector<std::string> defaults;
        const char* paper;
        double widthMm, heightMm;  // upright
        bool landscape;
    };
    const TCase cases[] = {
        {"Wide", {"media-default=iso_a5_148x210mm", "orientation-requested-default=4"}, "A5", 148, 210, true},
        {"Letter", {"media-default=na_letter_8.5x11in"}, "Letter", 215.9, 279.4, false},
        {"Plain", {}, "A4", 210, 297, false},
    };
    for (const TCase& c : cases) Server->AddPrinter(c.name, c.defaults);
    TPrinter printer;
    for (const TCase& c : cases) {
        const int index = IndexOf(printer, c.name);
        ASSERT_GE(index, 0) << c.name;
        printer.SetPrinterIndex(index);
        EXPECT_EQ(printer.PaperName(index), c.paper);
        EXPECT_EQ(printer.Orientation(), c.landscape ? poLandscape : poPortrait) << c.name;
        EXPECT_EQ(printer.PageWidth(), PixelsOf(c.landscape ? c.heightMm : c.widthMm)) << c.name;
        EXPECT_EQ(printer.PageHeight(), PixelsOf(c.landscape ? c.widthMm : c.heightMm)) << c.name;
    }
    // The orientation the user gave stays while the printer stays.
    printer.SetPrinterIndex(IndexOf(printer, "Wide"));
    printer.SetOrientation(poPortrait);
    printer.SetPrinterIndex(IndexOf(printer, "Wide"));
    EXPECT_EQ(printer.Orientation(), poPortrait);
    EXPECT_EQ(printer.PaperName(IndexOf(printer, TPrinter::FilePrinterName)), "A4");
}

TEST_F(TCupsPrinterTest, EndDocSendsAPdfJobWithItsTitleCopiesAndCollation) {
    for (const bool collate : {true, false}) {
        const std::string name = collate ? "Collated" : "Uncollated";
        Server->AddPrinter(name, {"media-default=iso_a5_148x210mm", "orientation-requested-default=4"});
        TPrinter printer;
        printer.SetPrinterIndex(IndexOf(printer, name));
        printer.SetTitle("Quarterly report");
        printer.SetCopies(3);
        printer.SetCollate(collate);
        printer.BeginDoc();
        printer.Canvas()->TextOut(300, 300, "First page");
        printer.NewPage();
        printer.Canvas()->TextOut(300, 300, "Second page");
        printer.EndDoc();
        ASSERT_TRUE(Server->WaitForJob(name)) << name;

        const std::string pdf = ReadPdfFile(Server->Document(name));
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
        EXPECT_EQ(PdfPageCount(pdf), 2);
        // A5 on its side, in points.
        const TPdfPageSize size = PdfFirstPageSize(pdf);
        EXPECT_NEAR(size.Width, 210 / 25.4 * 72, 0.5);
        EXPECT_NEAR(size.Height, 148 / 25.4 * 72, 0.5);

        const std::vector<std::string> job = Lines(Server->JobFile(name));
        ASSERT_EQ(job.size(), 3u);
        EXPECT_EQ(job[0], "3");
        const std::string handling = collate ? "multiple-document-handling=separate-documents-collated-copies"
                                             : "multiple-document-handling=separate-documents-uncollated-copies";
        EXPECT_NE(job[1].find(handling), std::string::npos) << job[1];
        // The pages are on their side already: the printer's landscape default
        // must not turn them again.
        EXPECT_NE(job[1].find("orientation-requested=3"), std::string::npos) << job[1];
        EXPECT_EQ(job[2], "Quarterly report");
    }
    EXPECT_EQ(SpoolFiles(), 0);
}

TEST_F(TCupsPrinterTest, AFileNameSendsTheDocumentToTheFileAndNoJobToThePrinter) {
    Server->AddPrinter("Office");
    Server->SetDefault("Office");
    TScopedFolder folder;
    TPrinter printer;
    printer.SetFileName((folder.Path() / "kept.pdf").string());
    printer.BeginDoc();
    printer.EndDoc();
    EXPECT_EQ(PdfPageCount(ReadPdfFile(folder.Path() / "kept.pdf")), 1);
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "Office", 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    EXPECT_EQ(count, 0);
}

// The printer was listed, but the job finds it refusing, gone, or no server
// at all: EndDoc raises the library's error naming it, and leaves the printer
// idle with nothing of the document behind.
TEST_F(TCupsPrinterTest, ARefusedJobRaisesAndLeavesThePrinterIdle) {
    struct TCase {
        const char* what;
        std::function<void(std::unique_ptr<TPrintServer>&)> refuse;
    };
    const TCase cases[] = {
        {"rejecting", [](std::unique_ptr<TPrintServer>& server) { server->RejectJobs("Office"); }},
        {"removed", [](std::unique_ptr<TPrintServer>& server) { server->RemovePrinter("Office"); }},
        {"no server", [](std::unique_ptr<TPrintServer>& server) { server.reset(); }},
    };
    for (const TCase& c : cases) {
        if (!Server) {
            ASSERT_TRUE(StartServer()) << Missing;
        }
        Server->AddPrinter("Office");
        Server->SetDefault("Office");
        TPrinter printer;
        ASSERT_EQ(printer.Printers()->Strings(printer.PrinterIndex()), "Office") << c.what;
        printer.BeginDoc();
        printer.Canvas()->TextOut(300, 300, "Refused");
        c.refuse(Server);
        try {
            printer.EndDoc();
            ADD_FAILURE() << c.what << ": the job was taken";
        } catch (const EPrinter& e) {
            EXPECT_NE(String(e.Message()).find("\"Office\""), String::npos) << c.what << ": " << e.Message();
        }
        EXPECT_FALSE(printer.Printing()) << c.what;
        EXPECT_EQ(SpoolFiles(), 0) << c.what;
        Server.reset();
    }
}

// CUPS is opened when the printers are first listed; where it cannot be, the
// machine has no printers as far as the program knows, and a job for one is
// refused with the reason, naming the library, instead of a crash.
TEST_F(TCupsPrinterTest, WithoutCupsThereAreNoPrintersAndAJobIsRefusedNamingIt) {
    Server->AddPrinter("Office");
    ASSERT_EQ(ReadPrintQueues().size(), 1u);
    const fs::path document = SpoolFolder.Path() / "document.pdf";
    std::ofstream(document) << "%PDF-1.4\n";
    struct TCase {
        const char* soname;
        const char* failure;
    };
    const TCase cases[] = {
        {"libcups.so.0-missing", "CUPS cannot be used: libcups.so.0-missing: "},
        // There, but not CUPS.
        {"libc.so.6", "CUPS cannot be used: libc.so.6 has no cupsAddIntegerOption"},
    };
    for (const TCase& c : cases) {
        const TCupsLibrary cups = LoadCupsLibrary(c.soname);
        EXPECT_TRUE(String(cups.Failure).starts_with(c.failure)) << cups.Failure;
        EXPECT_TRUE(ReadPrintQueues(cups).empty()) << c.soname;
        try {
            SubmitPdfJob("Office", document.string(), TPrintJob{"Report"}, cups);
            ADD_FAILURE() << c.soname << ": the job was taken";
        } catch (const EPrinter& e) {
            EXPECT_EQ(e.Message(), "The printer \"Office\" refused the document: " + cups.Failure);
        }
    }
}
