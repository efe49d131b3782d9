#include "platform/controls/printing/print_queues.h"

#include <cstdlib>
#include <fstream>

#include "platform/controls/printing/cups_library.h"
#include "platform/controls/printing/printer_error.h"
#include "platform/rtl/scope_exit.h"

namespace {

// IPP's orientation-requested: 4 landscape, 5 reverse landscape.
bool IsLandscape(const char* orientation) {
    if (!orientation) return false;
    const int value = std::atoi(orientation);
    return value == 4 || value == 5;
}

// Media names come as the self-describing "iso_a4_210x297mm" of IPP, or in
// the older spellings ("A4", "Letter") a queue set up by hand may hold.
const pwg_media_t* FindMedia(const TCupsLibrary& cups, const char* name) {
    if (!name || !*name) return nullptr;
    if (const pwg_media_t* media = cups.pwgMediaForPWG(name)) return media;
    if (const pwg_media_t* media = cups.pwgMediaForLegacy(name)) return media;
    return cups.pwgMediaForPPD(name);
}

TPrintQueue QueueOf(const TCupsLibrary& cups, const cups_dest_t& dest) {
    TPrintQueue queue;
    queue.Name = dest.name;
    queue.Default = dest.is_default != 0;
    if (const pwg_media_t* media = FindMedia(cups, cups.cupsGetOption("media", dest.num_options, dest.options))) {
        // PWG sizes are in hundredths of a millimetre.
        queue.PaperWidthMm = media->width / 100.0;
        queue.PaperHeightMm = media->length / 100.0;
        queue.PaperName = media->ppd ? media->ppd : media->pwg;
    }
    queue.Landscape = IsLandscape(cups.cupsGetOption("orientation-requested", dest.num_options, dest.options));
    return queue;
}

[[noreturn]] void Refused(const TCupsLibrary& cups, const String& queue) {
    const String reason = cups.Failure.empty() ? String(cups.cupsLastErrorString()) : cups.Failure;
    throw EPrinter("The printer \"" + queue + "\" refused the document: " + reason);
}

}  // namespace

std::vector<TPrintQueue> ReadPrintQueues(const TCupsLibrary& cups) {
    if (!cups.Failure.empty()) return {};
    cups_dest_t* dests = nullptr;
    const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    TScopeExit freeDests([&] { cups.cupsFreeDests(count, dests); });
    std::vector<TPrintQueue> queues;
    for (int i = 0; i < count; ++i)
        // An instance is the same queue with other saved options: listing it
        // would show one printer twice under one name.
        if (!dests[i].instance) queues.push_back(QueueOf(cups, dests[i]));
    return queues;
}

void SubmitPdfJob(const String& queue, const String& document, const TPrintJob& job, const TCupsLibrary& cups) {
    std::ifstream in(document, std::ios::binary);
    if (!in) throw EPrinter("Cannot read the printed document \"" + document + "\"");
    if (!cups.Failure.empty()) Refused(cups, queue);

    cups_option_t* options = nullptr;
    int count = 0;
    TScopeExit freeOptions([&] { cups.cupsFreeOptions(count, options); });
    count = cups.cupsAddIntegerOption("copies", job.Copies, count, &options);
    count = cups.cupsAddOption(
        "multiple-document-handling",
        job.Collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies", count, &options);
    // The pages are laid out on their side already when they are meant to
    // be: a printer whose default is landscape must not turn them again.
    count = cups.cupsAddOption("orientation-requested", "3", count, &options);

    const int id = cups.cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), job.Title.c_str(), count, options);
    if (id == 0) Refused(cups, queue);
    // A job the document never reached must not wait on the server for it.
    TScopeFail cancel([&] { cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0); });
    if (cups.cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, job.Title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        Refused(cups, queue);
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        if (cups.cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, static_cast<size_t>(in.gcount())) !=
            HTTP_STATUS_CONTINUE)
            Refused(cups, queue);
    // Every status below the redirections is a kind of success.
    if (cups.cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) >= IPP_STATUS_REDIRECTION_OTHER_SITE)
        Refused(cups, queue);
}
