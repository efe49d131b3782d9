// Reading and showing large rich text: a document of formatted paragraphs,
// table rows and pictures, as a word processor writes it, read into a
// document and shown in a rich edit. Both should grow with the size of the
// document, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/controls/core/form.h"
#include "platform/controls/rich/rich_edit.h"
#include "platform/controls/rich/rtf_reader.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "platform/windows/windows.h"

namespace {

// A small picture as the hex digits rich text carries it in.
std::string PictureHex() {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            bitmap.Canvas()->SetPixels(x, y, static_cast<TColor>(RGB(x * 5, y * 7, (x ^ y) * 3)));
    TPNGImage png;
    png.Assign(&bitmap);
    TMemoryStream stream;
    png.SaveToStream(stream);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
    for (Int64 i = 0; i < stream.Size(); ++i) {
        if (i % 64 == 0) hex += "\r\n";
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0xF];
    }
    return hex;
}

// About `bytes` of rich text: paragraphs of words in changing formats, a
// table row every few paragraphs and a picture every twenty.
std::string LargeRichText(size_t bytes) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New "
        "Roman;}{\\f2\\fmodern\\fcharset0 Courier New;}}\r\n{\\colortbl "
        ";\\red200\\green0\\blue0;\\red0\\green0\\blue160;}"
        "\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    const std::string picture = "{\\pict\\pngblip\\picw48\\pich32\\picwgoal720\\pichgoal480" + PictureHex() + "}";
    static const char* const words[] = {"rich",     "text", "document", "with",     "paragraphs",
                                        "tables",   "and",  "pictures", "caf\\'e9", "\\u8364?",
                                        "measured", "laid", "out",      "shown"};
    for (int paragraph = 0; rtf.size() < bytes; ++paragraph) {
        if (paragraph % 7 == 3) {
            rtf += "\\trowd\\cellx2000\\cellx4000\\cellx6000 ";
            for (int cell = 0; cell < 3; ++cell) rtf += "\\intbl Cell " + std::to_string(paragraph + cell) + "\\cell ";
            rtf += "\\row\\pard ";
            continue;
        }
        rtf += paragraph % 5 == 0 ? "\\qc " : "\\ql ";
        for (int word = 0; word < 60; ++word) {
            const int pick = (paragraph * 31 + word * 7) % 14;
            if (word % 9 == 4) rtf += "{\\b\\cf1 ";
            if (word % 13 == 6) rtf += "{\\i\\f1\\fs24 ";
            rtf += words[pick];
            if (word % 13 == 6) rtf += "}";
            if (word % 9 == 4) rtf += "}";
            rtf += ' ';
        }
        if (paragraph % 20 == 10) rtf += picture;
        rtf += "\\par\r\n";
    }
    return rtf + "}\r\n";
}

void ReadLargeRichText(benchmark::State& state) {
    const std::string rtf = LargeRichText(static_cast<size_t>(state.range(0)) * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(ReadRichText(rtf).Length());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rtf.size()));
}
BENCHMARK(ReadLargeRichText)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

// Loading into a rich edit on a shown form and painting it once.
void ShowLargeRichText(benchmark::State& state) {
    UseHeadlessBackend();
    const std::string rtf = LargeRichText(static_cast<size_t>(state.range(0)) * 1024);
    TForm* form = CreateNewForm<TForm>(nullptr);
    form->SetBounds(0, 0, 640, 480);
    auto* edit = new TRichEdit(form);
    edit->SetBounds(0, 0, 620, 460);
    edit->SetScrollBars(ssVertical);
    edit->SetParent(form);
    form->Show();
    ProcessPendingMessages();
    for (auto _ : state) {
        edit->LoadRichText(rtf);
        edit->Repaint();
        ProcessPendingMessages();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(rtf.size()));
    delete form;
}
BENCHMARK(ShowLargeRichText)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
