// Writes the packages a sample program keeps in its form into a generated
// source, and the program's variables file.
//   sample_builder ControlSheet|MdiSample OUTPUT_SOURCE VARIABLES_FILE
#include <cstring>
#include <fstream>
#include <iostream>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/references/set_lists.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "programs/samples/builder/sample_packages.h"

namespace {

// A round badge with the image's number, in a colour of its own, so that
// every image can be told apart on the screen.
void AddBadge(TQzPkgImages& package, Integer id, int size) {
    static const TColor Inks[] = {TColor(0x2060C0), TColor(0x20A040), TColor(0xC04020),
                                  TColor(0x8030A0), TColor(0x008080), TColor(0xA08000)};
    TBitmap bitmap;
    bitmap.SetSize(size, size);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(TRect{0, 0, size, size});
    canvas.Brush()->SetColor(Inks[static_cast<size_t>(id) % std::size(Inks)]);
    canvas.Ellipse(1, 1, size - 1, size - 1);
    canvas.Font()->SetColor(clWhite);
    canvas.Font()->SetSize(size / 3);
    const String number = std::to_string(id);
    canvas.TextOut((size - canvas.TextWidth(number)) / 2, (size - canvas.TextHeight(number)) / 2, number);
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.SetPosition(0);
    package.Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}

void WriteBytes(std::ostream& out, const char* name, TQzPkgInfo& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
    out << "const unsigned char " << name << "[] = {";
    for (Int64 i = 0; i < stream.Size(); ++i) out << (i % 24 == 0 ? "\n    " : "") << int(bytes[i]) << ",";
    out << "\n};\n";
}

void WriteDisplay(std::ostream& out, const TSamplePackages& sample) {
    TQzPkgDisplay display(nullptr);
    display.SetDescription(sample.Program);
    for (const TSampleSet& set : sample.BackGrounds) display.SetsBackGround().Add(set.Name)->SetColor(set.Color);
    for (const TSampleSet& set : sample.Colors) display.SetsColor().Add(set.Name)->SetColor(set.Color);
    for (const TSampleSet& set : sample.Fonts) {
        TFont& font = display.SetsFont().Add(set.Name)->Font();
        font.SetName("Liberation Sans");
        font.SetSize(11);
        font.SetStyle(TFontStyles{fsBold});
        font.SetColor(set.Color);
    }
    for (Integer id : sample.UserImages) AddBadge(display.UserImages(), id, 24);
    // The caption buttons' minimise, restore, maximise and close pictures.
    for (Integer id : {93, 94, 95, 96}) AddBadge(display.SystemImages(), id, 14);
    WriteBytes(out, "DisplayBytes", display);
}

void WriteLanguage(std::ostream& out, const TSamplePackages& sample) {
    TQzPkgLanguage language(nullptr);
    language.SetDescription("English");
    LoadStandardSystemStrings(language.SystemStrings());
    for (const TSampleLabel& label : sample.UserLabels)
        language.UserStrings().Labels().Add(label.Id, label.Caption, label.Caption);
    WriteBytes(out, "LanguageBytes", language);
}

void WriteSource(std::ostream& out, const TSamplePackages& sample) {
    out << "// Written by sample_builder: the packages " << sample.Program << " keeps in its form.\n"
        << "#include \"programs/samples/stored_packages.h\"\n\nnamespace {\n\n";
    TQzPkgSetup setup(nullptr);
    setup.SetDescription(sample.Program);
    setup.SetVarsFileName(sample.Program);
    WriteBytes(out, "SetupBytes", setup);
    WriteLanguage(out, sample);
    WriteDisplay(out, sample);
    TQzPkgPrivileges privileges(nullptr);
    for (Integer id : sample.Privileges) privileges.AddItem(id);
    WriteBytes(out, "PrivilegesBytes", privileges);
    TQzPkgImages images(nullptr);
    images.SetPkgName("Images");
    for (Integer id : sample.Images) AddBadge(images, id, 40);
    WriteBytes(out, "ImagesBytes", images);
    out << "\n}  // namespace\n\nconst TStoredPackages& " << sample.Program << "StoredPackages() {\n"
        << "    static const TStoredPackages packages = {\n"
        << "        {SetupBytes, sizeof SetupBytes},           {LanguageBytes, sizeof LanguageBytes},\n"
        << "        {DisplayBytes, sizeof DisplayBytes},       {PrivilegesBytes, sizeof PrivilegesBytes},\n"
        << "        {ImagesBytes, sizeof ImagesBytes},\n    };\n    return packages;\n}\n";
}

void WriteVariables(const TSamplePackages& sample, const char* fileName) {
    TQzPkgVars variables(nullptr);
    variables.SetDescription(sample.Program);
    variables.SaveToFile(fileName);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: sample_builder ControlSheet|MdiSample OUTPUT_SOURCE VARIABLES_FILE\n";
        return 2;
    }
    const TSamplePackages& sample =
        std::strcmp(argv[1], "MdiSample") == 0 ? MdiSamplePackages() : ControlSheetPackages();
    try {
        std::ofstream out(argv[2]);
        WriteSource(out, sample);
        WriteVariables(sample, argv[3]);
        if (!out) throw Exception(String("Cannot write ") + argv[2]);
    } catch (const Exception& e) {
        std::cerr << argv[2] << ": " << e.Message() << "\n";
        return 1;
    }
    return 0;
}
