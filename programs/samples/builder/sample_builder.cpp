// Writes the packages a sample program keeps in its form into a generated
// source, and the program's variables file.
//   sample_builder ControlSheet|MdiSample OUTPUT_SOURCE VARIABLES_FILE
#include <cstring>
#include <fstream>
#include <iostream>

#include "lib/drawing/draw_background.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "programs/samples/builder/sample_packages.h"
#include "programs/common/system_pictures.h"
#include "programs/samples/builder/sample_pictures.h"

namespace {

// Streams the package into memory and prints it as the definition of a byte array called `name`,
// the name by which the table at the end of WriteSource refers to it.
void WriteBytes(std::ostream& out, const char* name, TQzPkgInfo& package) {
    TMemoryStream stream;
    package.WriteStream(stream);
    const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
    out << "const unsigned char " << name << "[] = {";
    // The cast to int prints numbers: a byte of 65 comes out as 65 and not as the letter A. A new
    // row starts at every 24th byte, the first included.
    for (Int64 i = 0; i < stream.Size(); ++i) out << (i % 24 == 0 ? "\n    " : "") << int(bytes[i]) << ",";
    out << "\n};\n";
}

void WriteDisplay(std::ostream& out, const TSamplePackages& sample) {
    TQzPkgDisplay display(nullptr);
    display.SetDescription(sample.Program);
    // A set takes one of three forms, tested in this order: a stretched picture, a gradient, or a
    // plain colour. A picture wins over a style, as its branch leaves the loop body early.
    for (const TSampleSet& set : sample.BackGrounds) {
        TQzPkgDisplaySetBackGround* added = display.SetsBackGround().Add(set.Name);
        added->SetColor(set.Color);
        if (set.Image >= 0) {
            added->SetStyle(bgsStretch);
            // Refers to the picture by package name and number, so "Images" has to match the name
            // WriteSource gives that package, and the number has to be among its badges or
            // backdrops.
            added->Image().SetImage("Images", set.Image);
            continue;
        }
        // Style 0 means that the table asked for none: the set keeps its default style and just
        // the colour set above.
        if (set.Style == 0) continue;
        added->SetStyle(set.Style);
        added->SetColor1(set.Color);
        added->SetColor2(set.Color2);
    }
    for (const TSampleSet& set : sample.Colors) display.SetsColor().Add(set.Name)->SetColor(set.Color);
    for (const TSampleSet& set : sample.Fonts) {
        TFont& font = display.SetsFont().Add(set.Name)->Font();
        font.SetName("Liberation Sans");
        font.SetSize(11);
        font.SetStyle(TFontStyles{fsBold});
        font.SetColor(set.Color);
    }
    for (Integer id : sample.UserImages) AddBadge(display.UserImages(), id, 24);
    // The skin is stored beside the badges in the same "User" images, so its number has to differ
    // from theirs: ControlSheet uses 10 next to 0 to 3.
    if (sample.FrameSkin >= 0) AddFrameSkin(display.UserImages(), sample.FrameSkin);
    AddSystemPictures(display.SystemImages());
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

// Writes a complete source: five arrays in an unnamed namespace, then the accessor the program
// calls. The arrays have to come first, as the table takes their sizeof.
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
    for (Integer id : sample.Backdrops) AddBackdrop(images, id, sample.BackdropSize.cx, sample.BackdropSize.cy);
    WriteBytes(out, "ImagesBytes", images);
    // Program becomes part of a function name here, so it has to be usable in an identifier. The
    // table is filled by position and has to keep the field order of TStoredPackages: setup,
    // language, display, privileges, images.
    out << "\n}  // namespace\n\nconst TStoredPackages& " << sample.Program << "StoredPackages() {\n"
        << "    static const TStoredPackages packages = {\n"
        << "        {SetupBytes, sizeof SetupBytes},           {LanguageBytes, sizeof LanguageBytes},\n"
        << "        {DisplayBytes, sizeof DisplayBytes},       {PrivilegesBytes, sizeof PrivilegesBytes},\n"
        << "        {ImagesBytes, sizeof ImagesBytes},\n    };\n    return packages;\n}\n";
}

// The file starts with a description and no variables.
void WriteVariables(const TSamplePackages& sample, const char* fileName) {
    TQzPkgVars variables(nullptr);
    variables.SetDescription(sample.Program);
    variables.SaveToFile(fileName);
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when a library exception reports a failure, and 0
// otherwise.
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
        // An ofstream does not throw by default but keeps its failed state, so a file that could
        // not be opened is noticed here too and becomes an exception like the library's own.
        if (!out) throw Exception(String("Cannot write ") + argv[2]);
    } catch (const Exception& e) {
        std::cerr << argv[2] << ": " << e.Message() << "\n";
        return 1;
    }
    return 0;
}
