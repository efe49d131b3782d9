#pragma once
// The machine's printers as its CUPS server knows them, and the documents
// sent to them as PDF jobs. Only the printing folder's sources see CUPS.
#include <vector>

#include "platform/rtl/types.h"

struct TCupsLibrary;
const TCupsLibrary& CupsLibrary();

struct TPrintQueue {
    String Name;
    bool Default = false;
    // The queue's default paper, upright, in millimetres; 0 when it has none
    // this code knows, and then PaperName is empty too.
    double PaperWidthMm = 0;
    double PaperHeightMm = 0;
    String PaperName;
    // Its default orientation turns the paper on its side.
    bool Landscape = false;
};

// The queues of the server CUPS is set to (CUPS_SERVER, the client's
// configuration, the local one); none when no server answers or `cups`
// cannot be used, which is no error: a document can still go to a file.
std::vector<TPrintQueue> ReadPrintQueues(const TCupsLibrary& cups = CupsLibrary());

struct TPrintJob {
    String Title;
    int Copies = 1;
    // Whole copies one after the other, rather than each page so many times.
    bool Collate = false;
};

// Sends the PDF file `document` to `queue` as one job; raises EPrinter with
// the server's reason when the job cannot be made or the document is refused
// (or why `cups` cannot be used).
void SubmitPdfJob(const String& queue, const String& document, const TPrintJob& job,
                  const TCupsLibrary& cups = CupsLibrary());
