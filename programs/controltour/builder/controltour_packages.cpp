#include "programs/controltour/builder/controltour_packages.h"

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/rtl/streams.h"
#include "programs/common/theme_images.h"
#include "programs/controltour/builder/biolife_table.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/builder/shell_texts.h"

namespace {

// A theme paints its backgrounds in shades of one colour, its texts in ink
// and its colour sets in an accent.
struct TCtTheme {
    const char* Description;
    TColor Background;
    TColor Ink;
    TColor Accent;
};

constexpr TCtTheme CtThemes[ThemeNamesCount] = {
    {"Blue", TColor(0xF0D8B8), TColor(0x402000), TColor(0xC06000)},
    {"Sand", TColor(0xC8E4F0), TColor(0x103048), TColor(0x0060A0)},
    {"Green", TColor(0xC8F0D0), TColor(0x104018), TColor(0x208040)},
    {"Gray", TColor(0xE0E0E0), TColor(0x202020), TColor(0x606060)},
};

std::vector<Integer> IdsBelow(Integer end) {
    std::vector<Integer> ids;
    for (Integer id = 0; id < end; ++id) ids.push_back(id);
    return ids;
}

void WriteDisplayPackage(const std::filesystem::path& output, int theme, const std::filesystem::path& iconTheme) {
    const TCtTheme& colors = CtThemes[theme];
    TQzPkgDisplay display(nullptr);
    display.SetDescription(colors.Description);
    Integer shade = 0;
    for (const char* name : ControlTourBackgroundSets()) {
        // Neighbouring sets differ a little, so that panels on panels show.
        display.SetsBackGround().Add(name)->SetColor(
            TColor(static_cast<Integer>(colors.Background) - 0x080808 * (shade++ % 3)));
    }
    for (const char* name : ControlTourColorSets()) display.SetsColor().Add(name)->SetColor(colors.Accent);
    Integer size = 8;
    for (const char* name : ControlTourFontSets()) {
        TFont& font = display.SetsFont().Add(name)->Font();
        font.SetName("Liberation Sans");
        font.SetColor(colors.Ink);
        font.SetSize(size);
        size = size == 8 ? 10 : 8;
    }
    // The skins of the splash and the screenshot viewer, and the status bar's picture.
    AddThemeImages(display.UserImages(), IdsBelow(70), iconTheme / "32x32");
    display.SaveToFile((output / (String(ThemeLanguageNames[theme]) + ".dis")).string());
}

// The theme picker's preview of a theme: its background with a panel in its
// accent and a line of its ink.
void AddThemePreview(TQzPkgImages& package, Integer id, const TCtTheme& theme) {
    TBitmap bitmap;
    bitmap.SetSize(120, 80);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(theme.Background);
    canvas->FillRect({0, 0, 120, 80});
    canvas->Brush()->SetColor(theme.Accent);
    canvas->FillRect({10, 10, 50, 70});
    canvas->Brush()->SetColor(theme.Ink);
    canvas->FillRect({60, 20, 110, 26});
    canvas->FillRect({60, 36, 100, 42});
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    stream.Seek(0, soBeginning);
    package.Images().Add(id)->LoadFromGraphicStream(&stream, TBitmap::StaticClass());
}

void WriteImagePackages(const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
    TQzPkgImages fixImages(nullptr);
    fixImages.SetDescription("FixImages");
    // Every number the forms name lies below 225.
    AddThemeImages(fixImages, IdsBelow(225), iconTheme / "32x32");
    fixImages.SaveToFile((output / (String(FixImagesFile) + ".pim")).string());

    // Its screenshots are taken of the pages once every other file is written.
    TQzPkgImages displayApp(nullptr);
    displayApp.SetDescription("DisplayApp");
    displayApp.SaveToFile((output / (String(DisplayAppFile) + ".pim")).string());

    TQzPkgImages previews(nullptr);
    previews.SetDescription("DisplayC");
    for (int theme = 0; theme < ThemeNamesCount; ++theme) AddThemePreview(previews, theme, CtThemes[theme]);
    previews.SaveToFile((output / (String(ThemePreviewsFile) + ".pim")).string());
}

void WriteLanguagePackages(const std::filesystem::path& output) {
    const std::vector<const std::vector<TCtUserText>*> tables = {&ShellTexts(), &ComponentPageTexts(),
                                                                 &ContainerPageTexts(), &EditPageTexts()};
    for (int language = 0; language < LanguageNamesCount; ++language) {
        const String name = ThemeLanguageNames[LanguageNamesStart + language];
        TQzPkgLanguage package(nullptr);
        package.SetDescription(name);
        LoadStandardSystemStrings(package.SystemStrings());
        TQzPkgStrings& user = package.UserStrings();
        for (const std::vector<TCtUserText>* table : tables) {
            for (const TCtUserText& entry : *table) {
                // A label one group of pages shares with the shell is written
                // once, so both must say the same.
                if (const TQzPkgStringsLabel* shared = user.Labels().FindById(entry.Id)) {
                    if (shared->Caption() != entry.Texts[language])
                        throw Exception(Format("Text %d is given twice with different words", {entry.Id}));
                    continue;
                }
                user.Labels().Add(entry.Id, entry.Texts[language], entry.Texts[language]);
            }
        }
        package.SaveToFile((output / (name + ".lan")).string());
    }
}

void WriteVariablesPackage(const std::filesystem::path& output) {
    TQzPkgVars variables(nullptr);
    variables.SetDescription("ControlTour");
    variables.WriteInteger("General/HintId", DefaultHintId);
    variables.SaveToFile((output / (String(ControlTourVariablesFile) + ".pva")).string());
}

void WriteSetupPackage(const std::filesystem::path& output) {
    TQzPkgSetup setup(nullptr);
    setup.SetDescription("ControlTour");
    setup.SetLanguageFileName(ThemeLanguageNames[LanguageNamesStart]);
    setup.SetDisplayFileName(ThemeLanguageNames[0]);
    setup.SetVarsFileName(ControlTourVariablesFile);
    setup.SaveToFile((output / (String(ControlTourSetupFile) + ".stp")).string());
}

void WritePrivilegeFiles(const std::filesystem::path& output) {
    for (const TCtSampleUser& user : ControlTourSampleUsers()) {
        TQzPkgPrivileges privileges(nullptr);
        privileges.SetInfoType(pitAccess);
        for (Integer id = 0; id < 8; ++id) privileges.AddItem(id)->SetLevel(user.Levels[id]);
        privileges.SaveToFile((output / (String(user.Name) + ".acc")).string());
    }
}

}  // namespace

const std::vector<const char*>& ControlTourBackgroundSets() {
    static const std::vector<const char*> sets = {"sb01",   "sb02",   "sb03", "sb04", "sb05", "sb06",
                                                  "sb07",   "sb08",   "sb09", "sb10", "sb30", "sb0015",
                                                  "sb0018", "sb0119", "sb57", "sb63", "sb64", "sb65"};
    return sets;
}

const std::vector<const char*>& ControlTourColorSets() {
    static const std::vector<const char*> sets = {"sc01", "sc02", "sc03", "sc04", "sc05",
                                                  "sc10", "sc14", "sc17", "sc18", "sc44"};
    return sets;
}

const std::vector<const char*>& ControlTourFontSets() {
    static const std::vector<const char*> sets = {"sf01", "sf02", "sf03", "sf04", "sf08", "sf14"};
    return sets;
}

const std::vector<TCtSampleUser>& ControlTourSampleUsers() {
    static const std::vector<TCtSampleUser> users = {
        {"Admin", {2, 2, 2, 2, 2, 2, 2, 2}},
        {"Reader", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"Guest", {2, 1, 0, 0, 1, 2, 0, 1}},
    };
    return users;
}

void WriteControlTourFiles(const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
    std::filesystem::create_directories(output / DemoDatabaseFolder);
    WriteImagePackages(output, iconTheme);
    for (int theme = 0; theme < ThemeNamesCount; ++theme) WriteDisplayPackage(output, theme, iconTheme);
    WriteLanguagePackages(output);
    WriteVariablesPackage(output);
    WriteSetupPackage(output);
    WritePrivilegeFiles(output);
    WriteBiolifeTable(String((output / DemoDatabaseFolder).string()));
}
