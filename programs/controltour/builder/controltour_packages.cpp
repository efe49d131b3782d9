#include "programs/controltour/builder/controltour_packages.h"

#include <algorithm>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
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
#include "lib/drawing/draw_background.h"
#include "programs/common/system_pictures.h"
#include "programs/common/system_texts.h"
#include "programs/common/theme_images.h"
#include "programs/controltour/builder/ct_icon_pictures.h"
#include "programs/controltour/builder/ct_skin_pictures.h"
#include "programs/controltour/builder/biolife_table.h"
#include "programs/common/language_locales.h"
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

std::vector<Integer> IdsBelowExcept(Integer end, const std::vector<Integer>& drawn) {
    std::vector<Integer> ids;
    for (Integer id = 0; id < end; ++id)
        if (std::find(drawn.begin(), drawn.end(), id) == drawn.end()) ids.push_back(id);
    return ids;
}

// The "User" pictures a theme draws itself: the skins window's first system
// button, the skins of the splash and of the screenshot viewer, and the tile
// of the picture background.
constexpr Integer SkinMenuButtonImage = 2;
constexpr Integer SplashSkinImage = 3;
constexpr Integer ViewerSkinImage = 4;
constexpr Integer StripeTileImage = 90;

// The sets the pages name, each with a look of its own: plain fills,
// gradients (styles 1 and 2 shade from top to bottom, 3 and 4 from side to
// side, 5 rises and falls across, which an indeterminate bar turns into a
// moving wave) and a tiled picture.
struct TCtNamedBackGround {
    const char* Name;
    const char* Caption;
    Byte Style;
    // Shares of the accent in the set's colours, out of 8.
    int From;
    int To;
};
constexpr TCtNamedBackGround CtNamedBackGrounds[] = {
    {"sb0002", "Light shading downwards", 1, 0, 2},
    {"sb0004", "Plain medium", 0, 3, 3},
    {"sb0014", "Plain strong", 0, 5, 5},
    {"sb0017", "Shading across to the accent", 3, 1, 8},
    {"sb0039", "Shading across from the accent", 4, 8, 3},
    {"sb0082", "Plain accent", 0, 7, 7},
    {"sb0085", "Wave", 5, 1, 8},
    {"sb0088", "Plain pale", 0, 2, 2},
    {"sb0102", "Shading downwards", 1, 0, 3},
};

// The caption buttons of the skins window's looks keep their own colours in every theme.
struct TCtButtonSet {
    const char* Name;
    const char* Caption;
    TColor Color;
};
constexpr TCtButtonSet CtButtonSets[] = {{"sb0112", "Blue caption button", TColor(0xB07030)},
                                         {"sb0113", "Blue caption button, pointed at", TColor(0xE0B080)},
                                         {"sb0114", "Orange caption button", TColor(0x3080D0)},
                                         {"sb0115", "Orange caption button, pointed at", TColor(0x70C0F0)}};

void AddNamedSets(TQzPkgDisplay& display, const TCtTheme& colors) {
    for (const TCtNamedBackGround& entry : CtNamedBackGrounds) {
        TQzPkgDisplaySetBackGround* set = display.SetsBackGround().Add(entry.Name);
        set->SetCaption(entry.Caption);
        set->SetStyle(entry.Style);
        set->SetColor(CtBlend(colors.Background, colors.Accent, entry.From, 8));
        set->SetColor1(CtBlend(colors.Background, colors.Accent, entry.From, 8));
        set->SetColor2(CtBlend(colors.Background, colors.Accent, entry.To, 8));
    }
    TQzPkgDisplaySetBackGround* tiled = display.SetsBackGround().Add("sb0047");
    tiled->SetCaption("Striped tiles");
    tiled->SetStyle(bgsTile);
    tiled->SetColor(colors.Background);
    tiled->Image().SetImage("User", StripeTileImage);
    for (const TCtButtonSet& entry : CtButtonSets) {
        TQzPkgDisplaySetBackGround* set = display.SetsBackGround().Add(entry.Name);
        set->SetCaption(entry.Caption);
        set->SetColor(entry.Color);
    }

    struct TCtNamedColor {
        const char* Name;
        const char* Caption;
        TColor Color;
    };
    // The skins window's title on its shapes and on the dark frame, the
    // colour pages' text and shadow, the shape buttons' pen.
    const TCtNamedColor namedColors[] = {{"sc0088", "White title", TColor(0xFFFFFF)},
                                         {"sc0089", "Light yellow title", TColor(0x80F0FF)},
                                         {"sc0102", "Text", colors.Ink},
                                         {"sc0103", "Text shadow", CtBlend(colors.Background, colors.Ink, 3, 8)},
                                         {"sc1", "Pen", colors.Ink}};
    for (const TCtNamedColor& entry : namedColors) {
        TQzPkgDisplaySetColor* set = display.SetsColor().Add(entry.Name);
        set->SetCaption(entry.Caption);
        set->SetColor(entry.Color);
    }

    // The font pages' samples: a large serif, and a plain text the font lists rename.
    TQzPkgDisplaySetFont* largeSet = display.SetsFont().Add("sf0006");
    largeSet->SetCaption("Large serif, bold");
    TFont& large = largeSet->Font();
    large.SetName("Liberation Serif");
    large.SetColor(colors.Ink);
    large.SetSize(16);
    large.SetStyle(TFontStyles{fsBold});
    TQzPkgDisplaySetFont* plainSet = display.SetsFont().Add("sf0030");
    plainSet->SetCaption("Plain text");
    TFont& plain = plainSet->Font();
    plain.SetName("Liberation Sans");
    plain.SetColor(colors.Ink);
    plain.SetSize(12);
}

void AddThemePictures(TQzPkgImages& userImages, const TCtTheme& colors, const std::filesystem::path& iconTheme) {
    const std::vector<Integer> drawn = {SkinMenuButtonImage, SplashSkinImage, ViewerSkinImage};
    // The status bar's picture and the rest come from the icon theme.
    AddThemeImages(userImages, IdsBelowExcept(70, drawn), iconTheme / "32x32");
    AddCtMenuGlyph(userImages, SkinMenuButtonImage, colors.Ink);
    const TColor light = CtBlend(colors.Accent, TColor(0xFFFFFF), 1, 2);
    const TColor dark = CtBlend(colors.Accent, TColor(0), 1, 3);
    AddCtFrameSkin(userImages, {SplashSkinImage, light, dark, dark, 24});
    AddCtFrameSkin(userImages, {ViewerSkinImage, light, colors.Accent, dark, 12});
    AddCtStripeTile(userImages, StripeTileImage, colors.Background, CtBlend(colors.Background, colors.Accent, 3, 8));
}

void WriteDisplayPackage(const std::filesystem::path& output, int theme, const std::filesystem::path& iconTheme) {
    const TCtTheme& colors = CtThemes[theme];
    TQzPkgDisplay display(nullptr);
    display.SetDescription(colors.Description);
    // Each set says on the pickers' second line what it looks like.
    const char* const shades[] = {"Ground", "Ground, a shade darker", "Ground, two shades darker"};
    Integer shade = 0;
    for (const char* name : ControlTourBackgroundSets()) {
        // Neighbouring sets differ a little, so that panels on panels show.
        TQzPkgDisplaySetBackGround* set = display.SetsBackGround().Add(name);
        set->SetCaption(shades[shade % 3]);
        set->SetColor(TColor(static_cast<Integer>(colors.Background) - 0x080808 * (shade++ % 3)));
    }
    for (const char* name : ControlTourColorSets()) {
        TQzPkgDisplaySetColor* set = display.SetsColor().Add(name);
        set->SetCaption("Accent");
        set->SetColor(colors.Accent);
    }
    Integer size = 8;
    for (const char* name : ControlTourFontSets()) {
        TQzPkgDisplaySetFont* set = display.SetsFont().Add(name);
        set->SetCaption(size == 8 ? "Small text" : "Text");
        TFont& font = set->Font();
        font.SetName("Liberation Sans");
        font.SetColor(colors.Ink);
        font.SetSize(size);
        size = size == 8 ? 10 : 8;
    }
    AddNamedSets(display, colors);
    // The first start's hints wear skin 1: their text starts below its band.
    display.SetHintMarginLeft(5);
    display.SetHintMarginTop(16);
    display.SetHintMarginRight(6);
    display.SetHintMarginBottom(8);
    AddThemePictures(display.UserImages(), colors, iconTheme);
    // Check marks, radio items, caption and record buttons: what the library's controls draw with.
    AddSystemPictures(display.SystemImages());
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
    // Every number the forms name lies below 225; the frames' skins and
    // glyphs are drawn, and a picture beside a caption shows what it names.
    std::vector<Integer> chosen = CtDrawnFixImageIds();
    for (Integer id : CtIconPictureIds()) chosen.push_back(id);
    AddThemeImages(fixImages, IdsBelowExcept(225, chosen), iconTheme / "32x32");
    AddCtDrawnFixImages(fixImages);
    AddCtIconPictures(fixImages, iconTheme / "32x32");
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

static_assert(LanguageNamesCount == SystemTextLanguageCount, "the System texts have a column for each language");

void WriteLanguagePackages(const std::filesystem::path& output) {
    const std::vector<const std::vector<TCtUserText>*> tables = {
        &ShellTexts(), &ComponentPageTexts(), &ContainerPageTexts(), &EditPageTexts(), &OptionPageTexts()};
    for (int language = 0; language < LanguageNamesCount; ++language) {
        const String name = ThemeLanguageNames[LanguageNamesStart + language];
        TQzPkgLanguage package(nullptr);
        package.SetDescription(name);
        LoadStandardSystemStrings(package.SystemStrings());
        TranslateSystemTexts(package.SystemStrings(), language);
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
        for (const TCtUserText& entry : PageHelpTexts()) user.Texts().Add(entry.Id, entry.Texts[language]);
        for (const TCtUserText& entry : PageMessages()) user.Messages().Add(entry.Id, entry.Texts[language]);
        SetLanguageLocaleNames(package.Locale(), language);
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
