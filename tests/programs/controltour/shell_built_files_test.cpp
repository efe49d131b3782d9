// The files the builder writes, read back with the library's readers.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <vector>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/locale.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_item.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/system_strings.h"
#include "platform/classes/string_list.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "programs/controltour/builder/controltour_packages.h"
#include "programs/controltour/builder/ct_icon_pictures.h"
#include "programs/controltour/builder/ct_skin_pictures.h"
#include "programs/controltour/builder/package_names.h"
#include "programs/controltour/builder/page_texts.h"
#include "programs/controltour/builder/shell_texts.h"
#include "programs/common/system_texts.h"
#include "programs/controltour/forms/page_screenshots.h"
#include "shell_program.h"
#include <gtest/gtest.h>

namespace {

// The set names ("sb", "sc" or "sf" and digits, in quotes) the sources of
// the pages and the shell's forms give.
std::set<String> SetNamesOfTheForms() {
    // The source tree's test data lies in tests/data; a build may name this
    // file relative to its own folder.
    const char* data = std::getenv("QZ_TEST_DATA");
    const std::filesystem::path root =
        data ? std::filesystem::path(data) / "../.." : std::filesystem::path(__FILE__).parent_path() / "../../..";
    const std::filesystem::path programs = root / "programs/controltour";
    const std::regex setName("\"(s[bcf][0-9]+)\"");
    std::set<String> names;
    for (const char* folder : {"pages", "forms"}) {
        for (const auto& entry : std::filesystem::directory_iterator(programs / folder)) {
            std::ifstream file(entry.path());
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), setName); it != std::sregex_iterator(); ++it)
                names.insert((*it)[1].str());
        }
    }
    return names;
}

TEST(ControlTourSetNames, TheFormsNameSetsOfEveryKind) {
    // The reading of the sources above finds what the pages name.
    const std::set<String> names = SetNamesOfTheForms();
    for (const char* name : {"sb0014", "sc0102", "sf0030", "sb30"}) EXPECT_EQ(names.count(name), 1u) << name;
}

class ControlTourBuiltFiles : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessBackend();
        InitializeQzMain();
    }
    static String File(const String& name) { return (std::filesystem::path(QZ_CONTROLTOUR_FILES) / name).string(); }
};

TEST_F(ControlTourBuiltFiles, TheSetupNamesTheFirstThemeTheFirstLanguageAndTheVariables) {
    TQzPkgSetup setup(nullptr);
    setup.LoadFromFile(File("Setup.stp"));
    EXPECT_EQ(setup.DisplayFileName(), "Display1");
    EXPECT_EQ(setup.LanguageFileName(), "English");
    EXPECT_EQ(setup.VarsFileName(), "Variables");
    TQzPkgVars variables(nullptr);
    variables.LoadFromFile(File("Variables.pva"));
    EXPECT_EQ(variables.ReadInteger("General/HintId", -1), 171);
}

TEST_F(ControlTourBuiltFiles, EveryThemeHoldsTheSetsTheFormsName) {
    String descriptions;
    for (int theme = 0; theme < ThemeNamesCount; ++theme) {
        TQzPkgDisplay display(nullptr);
        display.LoadFromFile(File(String(ThemeLanguageNames[theme]) + ".dis"));
        descriptions += display.Description() + ";";
        // Every set a page or form names: one that no theme holds leaves
        // the option that names it without effect.
        for (const String& name : SetNamesOfTheForms()) {
            const bool held = name[1] == 'b'   ? display.SetsBackGround().FindByName(name) != nullptr
                              : name[1] == 'c' ? display.SetsColor().FindByName(name) != nullptr
                                               : display.SetsFont().FindByName(name) != nullptr;
            EXPECT_TRUE(held) << theme << " " << name;
        }
        EXPECT_NE(display.UserImages().Images().FindById(61), nullptr) << "the status bar's picture";
        // The first start's hint skin, "FixImages" 171, writes below its band.
        EXPECT_EQ(display.HintMarginTop(), 16) << theme;
        EXPECT_EQ(display.HintMarginLeft(), 5) << theme;
        // The splash's and the screenshot viewer's frames.
        for (Integer id : {3, 4}) {
            const TQzPkgImagesImage* skin = display.UserImages().Images().FindById(id);
            ASSERT_NE(skin, nullptr) << theme << " " << id;
            EXPECT_TRUE(skin->Skin()) << theme << " " << id;
        }
        // The pictures the library's controls draw their check marks, radio
        // items, edit side buttons, scroll arrows, caption and record buttons with.
        for (Integer id : {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 71, 72, 73, 74, 75, 78, 93, 94, 95, 96})
            EXPECT_NE(display.SystemImages().Images().FindById(id), nullptr) << theme << " system " << id;
    }
    EXPECT_EQ(descriptions, "Blue;Sand;Green;Gray;");
}

// The set pickers show a set's caption on the line below its name.
TEST_F(ControlTourBuiltFiles, EverySetOfEveryThemeSaysWhatItIs) {
    const auto expectCaptions = [](const TQzPkgDisplaySets& sets, int theme) {
        for (Integer i = 0; i < sets.Count(); ++i)
            EXPECT_FALSE(sets.Set(i)->Caption().empty()) << theme << " " << sets.Set(i)->Name();
    };
    for (int theme = 0; theme < ThemeNamesCount; ++theme) {
        TQzPkgDisplay display(nullptr);
        display.LoadFromFile(File(String(ThemeLanguageNames[theme]) + ".dis"));
        expectCaptions(display.SetsBackGround(), theme);
        expectCaptions(display.SetsColor(), theme);
        expectCaptions(display.SetsFont(), theme);
    }
}

TEST_F(ControlTourBuiltFiles, TheNamedSetsOfAThemeLookUnlikeEachOther) {
    TQzPkgDisplay display(nullptr);
    display.LoadFromFile(File("Display1.dis"));
    const auto look = [&](const char* name) {
        const TQzPkgDisplaySetBackGround* set = display.SetsBackGround().FindByName(name);
        return set ? std::vector<Integer>{set->Style(), static_cast<Integer>(set->Color()),
                                          static_cast<Integer>(set->Color2()), set->Image().Id()}
                   : std::vector<Integer>{};
    };
    // The speed-button page's three brushes, and each look's caption buttons up and under the mouse.
    for (const auto& [first, second] : std::vector<std::pair<const char*, const char*>>{{"sb0014", "sb0017"},
                                                                                        {"sb0017", "sb0047"},
                                                                                        {"sb0014", "sb0047"},
                                                                                        {"sb0112", "sb0113"},
                                                                                        {"sb0114", "sb0115"},
                                                                                        {"sb0112", "sb0114"}})
        EXPECT_NE(look(first), look(second)) << first << " and " << second;
    EXPECT_NE(display.SetsColor().FindByName("sc0088")->Color(), display.SetsColor().FindByName("sc0089")->Color());
}

TEST_F(ControlTourBuiltFiles, EveryLanguageHoldsEveryLabelInItsOwnWords) {
    std::vector<String> groupCaptions;
    for (int language = 0; language < LanguageNamesCount; ++language) {
        TQzPkgLanguage package(nullptr);
        package.LoadFromFile(File(String(ThemeLanguageNames[LanguageNamesStart + language]) + ".lan"));
        for (const auto* table : {&ShellTexts(), &ComponentPageTexts(), &ContainerPageTexts(), &EditPageTexts()}) {
            for (const TCtUserText& text : *table) {
                const auto* label = package.UserStrings().Labels().FindById(text.Id);
                ASSERT_NE(label, nullptr) << language << " " << text.Id;
            }
        }
        groupCaptions.push_back(package.UserStrings().Labels().FindById(2)->Caption());
        EXPECT_NE(package.SystemStrings().Labels().GetCount(), 0) << "the library's own texts";
    }
    EXPECT_EQ(groupCaptions[0], "Control components");
    EXPECT_EQ(groupCaptions[1], "Componentes de control");
    EXPECT_EQ(groupCaptions[3], "Steuerkomponenten");
}

// Each language carries the library's own captions and messages in its
// words, under the numbers whose English they translate.
TEST_F(ControlTourBuiltFiles, EveryLanguageCarriesTheLibrarysTextsInItsWords) {
    std::vector<std::unique_ptr<TQzPkgLanguage>> owned;
    for (int language = 0; language < LanguageNamesCount; ++language) {
        owned.push_back(std::make_unique<TQzPkgLanguage>(nullptr));
        owned.back()->LoadFromFile(File(String(ThemeLanguageNames[LanguageNamesStart + language]) + ".lan"));
    }
    const auto standardLabel = [](Integer id) -> String {
        for (const TQzStandardLabel& label : StandardSystemLabels())
            if (label.Id == id) return label.Caption;
        return "(none)";
    };
    for (const TSystemText& entry : SystemTexts()) {
        String english;
        if (entry.IsMessage) FindStandardSystemMessage(entry.Id, english);
        else english = standardLabel(entry.Id);
        EXPECT_EQ(english, entry.Texts[0]) << "System " << (entry.IsMessage ? "message " : "label ") << entry.Id;
        for (int language = 0; language < LanguageNamesCount; ++language) {
            const TQzPkgStrings& system = owned[static_cast<size_t>(language)]->SystemStrings();
            const auto* label = system.Labels().FindById(entry.Id);
            const auto* message = system.Messages().FindById(entry.Id);
            const String stored =
                entry.IsMessage ? (message ? message->Text() : "(none)") : (label ? label->Caption() : "(none)");
            EXPECT_EQ(stored, entry.Texts[language]) << language << " " << entry.Id;
        }
    }
    const auto caption = [&](int language, Integer id) {
        return owned[static_cast<size_t>(language)]->SystemStrings().Labels().FindById(id)->Caption();
    };
    const auto hint = [&](int language, Integer id) {
        return owned[static_cast<size_t>(language)]->SystemStrings().Labels().FindById(id)->Hint();
    };
    EXPECT_EQ(caption(3, 69), "Heute");
    EXPECT_EQ(caption(1, 70), "Seleccionada");
    EXPECT_EQ(hint(3, 82), "Zum ersten Datensatz") << "a hint that says more than its caption";
    EXPECT_EQ(hint(2, 101), "Fermer") << "a hint without its accelerator mark";
}

// English follows the system; every other language names months and days
// itself and writes numbers, money and dates its own way.
TEST_F(ControlTourBuiltFiles, EveryOtherLanguageCarriesItsMonthAndDayNames) {
    struct TCase {
        const char* Language;
        const char* January;
        const char* Sunday;
        char Thousands;
        char Decimals;
        char DateSeparator;
    };
    const TCase cases[] = {{"Spanish", "enero", "domingo", '.', ',', '/'},
                           {"French", "janvier", "dimanche", ' ', ',', '/'},
                           {"German", "Januar", "Sonntag", '.', ',', '.'},
                           {"Italian", "gennaio", "domenica", '.', ',', '/'}};
    for (const TCase& c : cases) {
        TQzPkgLanguage package(nullptr);
        package.LoadFromFile(File(String(c.Language) + ".lan"));
        const TQzPkgLanguageLocale& locale = package.Locale();
        EXPECT_FALSE(locale.UseSystem()) << c.Language;
        ASSERT_EQ(locale.LongMonthNames().Count(), 12) << c.Language;
        ASSERT_EQ(locale.LongDayNames().Count(), 7) << c.Language;
        EXPECT_EQ(locale.LongMonthNames().Strings(0), c.January) << c.Language;
        EXPECT_EQ(locale.LongDayNames().Strings(0), c.Sunday) << c.Language;
        EXPECT_EQ(locale.ThousandSeparator(), c.Thousands) << c.Language;
        EXPECT_EQ(locale.DecimalSeparator(), c.Decimals) << c.Language;
        EXPECT_EQ(locale.DateSeparator(), c.DateSeparator) << c.Language;
        EXPECT_EQ(locale.DateOrder(), 0) << c.Language << ": day, month, year";
        EXPECT_EQ(locale.CurrencyString(), "\u20ac") << c.Language;
        EXPECT_EQ(locale.FirstDayOfWeek(), 0) << c.Language << ": the week starts on Monday";
    }
    TQzPkgLanguage english(nullptr);
    english.LoadFromFile(File("English.lan"));
    EXPECT_TRUE(english.Locale().UseSystem());
}

TEST_F(ControlTourBuiltFiles, TheImagePackagesHoldThePicturesTheFormsName) {
    struct TShellImageCase {
        const char* File;
        const char* Description;
        Integer Ids[3];
    };
    for (const TShellImageCase& entry : {TShellImageCase{"DisplayFix.pim", "FixImages", {0, 174, 221}},
                                         TShellImageCase{"DisplayApp.pim", "DisplayApp", {0, 10, 14}},
                                         TShellImageCase{"DisplayC.pim", "DisplayC", {0, 1, 2}}}) {
        TQzPkgImages images(nullptr);
        images.LoadFromFile(File(entry.File));
        EXPECT_EQ(images.Description(), entry.Description);
        for (Integer id : entry.Ids) EXPECT_NE(images.Images().FindById(id), nullptr) << entry.File << " " << id;
    }
}

TEST_F(ControlTourBuiltFiles, TheFramesAndHintsAreSkinsThatStretch) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    // The skins window's three looks, the about box, and the two hint styles.
    for (Integer id : {114, 128, 140, 136, 171, 172}) {
        const TQzPkgImagesImage* image = images.Images().FindById(id);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_TRUE(image->Skin()) << id;
        EXPECT_TRUE(image->HasRegion()) << id << " is not shaped";
    }
    // A hint's text starts below the skin's band: the first skin's band is the deeper.
    EXPECT_GT(images.Images().FindById(171)->SkinLeftTopHeight(), images.Images().FindById(172)->SkinLeftTopHeight());
}

// The language list shows each language beside its flag: sampled near its
// top left, in the middle and near its bottom right.
TEST_F(ControlTourBuiltFiles, EachLanguageWearsItsFlag) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    constexpr TColor White = TColor(0xFFFFFF), Red = TColor(0x2D10CE);
    struct TCase {
        Integer Id;
        const char* Language;
        TColor TopLeft, Middle, BottomRight;
    };
    const TCase cases[] = {{40, "English", White, Red, White},
                           {41, "Spanish", TColor(0x1B15AA), TColor(0x00C4F1), TColor(0x1B15AA)},
                           {42, "French", TColor(0xA45500), White, TColor(0x3541EF)},
                           {43, "German", TColor(0x000000), TColor(0x0000DD), TColor(0x00CEFF)},
                           {44, "Italian", TColor(0x458C00), White, TColor(0x372BCD)}};
    for (const TCase& c : cases) {
        TQzPkgImagesImage* image = images.Images().FindById(c.Id);
        ASSERT_NE(image, nullptr) << c.Language;
        TMemoryStream* stream = image->GetBitmapStream();
        ASSERT_NE(stream, nullptr) << c.Language;
        stream->Seek(0, soBeginning);
        TBitmap flag;
        flag.LoadFromStream(*stream);
        // The flag lies across the middle of its square, on the transparent ground.
        EXPECT_NE(flag.Canvas()->Pixels(0, flag.Height() - 1), c.BottomRight) << c.Language << " loses a band";
        EXPECT_EQ(flag.Canvas()->Pixels(3, 7), c.TopLeft) << c.Language;
        EXPECT_EQ(flag.Canvas()->Pixels(flag.Width() / 2, flag.Height() / 2), c.Middle) << c.Language;
        EXPECT_EQ(flag.Canvas()->Pixels(flag.Width() - 4, flag.Height() - 7), c.BottomRight) << c.Language;
    }
}

// No two of the pictures share one look.
void ExpectPicturesOfTheirOwn(const TQzPkgImages& images, const std::vector<Integer>& ids) {
    std::map<std::string, Integer> owners;
    for (Integer id : ids) {
        TQzPkgImagesImage* image = images.Images().FindById(id);
        ASSERT_NE(image, nullptr) << id;
        const TMemoryStream* stream = image->GetBitmapStream();
        ASSERT_NE(stream, nullptr) << id;
        const std::string bytes(static_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size()));
        const auto [owner, added] = owners.emplace(bytes, id);
        EXPECT_TRUE(added) << id << " shows the picture of " << owner->second;
    }
}

// Beside each caption of the left menu's groups, of the first page-control
// page's sample tabs and of the program's own commands stands a picture of
// its own: no two of them share one.
TEST_F(ControlTourBuiltFiles, EveryGroupAndSampleTabHasAPictureOfItsOwn) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    std::vector<Integer> ids = {0, 7,  5,   2,  1,  4,  163, 3,  185, 6,  214, 215, 216,
                                8, 49, 159, 37, 53, 54, 55,  56, 57,  58, 59,  61};
    for (Integer id : CtSampleTabImages) ids.push_back(id);
    ExpectPicturesOfTheirOwn(images, ids);
}

// The left menu's pages, in the menu's order; a list picker's page shares
// the picture of its combo box's, which stands for it here.
TEST_F(ControlTourBuiltFiles, EveryPageOfTheLeftMenuHasAPictureOfItsOwn) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    ExpectPicturesOfTheirOwn(images, {34, 10, 123, 127, 24,  25,  35,  160, 19, 26, 138, 23,  14, 31,  22,  217,
                                      9,  32, 180, 15,  16,  17,  164, 165, 13, 18, 12,  28,  11, 186, 20,  29,
                                      21, 30, 205, 206, 207, 208, 204, 220, 27, 33, 47,  166, 48, 50,  159, 37});
}

// A picture beside a caption is drawn at 24 by 24 pixels in one dark ink: one
// that fills most of its outline reads as a black square there. The ink may
// cover at most three quarters of the box that holds it.
TEST_F(ControlTourBuiltFiles, EveryCaptionPictureIsADrawingNotAFilledBlock) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    for (Integer id : CtIconPictureIds()) {
        TQzPkgImagesImage* image = images.Images().FindById(id);
        ASSERT_NE(image, nullptr) << id;
        TMemoryStream* stream = image->GetBitmapStream();
        ASSERT_NE(stream, nullptr) << id;
        stream->Seek(0, soBeginning);
        TBitmap picture;
        picture.LoadFromStream(*stream);
        TRect box{picture.Width(), picture.Height(), 0, 0};
        int ink = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const TColor pixel = picture.Canvas()->Pixels(x, y);
                if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) >= 3 * 128) continue;
                ++ink;
                box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                            std::max(box.Bottom, y + 1)};
            }
        ASSERT_GT(ink, 0) << id << " has no dark ink: it is too faint to read";
        EXPECT_LE(ink * 4, box.Width() * box.Height() * 3) << id << " is a filled block";
    }
}

// The pictures drawn for what they stand for, each sampled at two points:
// the theme list's palette, the status bar's calendar and calculator.
TEST_F(ControlTourBuiltFiles, ThePalettesCalendarAndCalculatorAreDrawnAsSuch) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    struct TCase {
        Integer Id;
        const char* What;
        TPoint First;
        TColor FirstColour;
        TPoint Second;
        TColor SecondColour;
    };
    const TCase cases[] = {
        {57, "the palette's body and a dab", {16, 16}, TColor(0x90C8E8), {15, 8}, TColor(0x20B0F0)},
        {94, "the calendar's band and paper", {16, 7}, CtCalendarBand, {5, 25}, TColor(0xFFFFFF)},
        {101, "the calculator's display and a key", {16, 7}, CtCalculatorDisplay, {10, 15}, TColor(0xE0E0E0)}};
    for (const TCase& c : cases) {
        TQzPkgImagesImage* image = images.Images().FindById(c.Id);
        ASSERT_NE(image, nullptr) << c.What;
        TMemoryStream* stream = image->GetBitmapStream();
        ASSERT_NE(stream, nullptr) << c.What;
        stream->Seek(0, soBeginning);
        TBitmap picture;
        picture.LoadFromStream(*stream);
        EXPECT_EQ(picture.Canvas()->Pixels(c.First.X, c.First.Y), c.FirstColour) << c.What;
        EXPECT_EQ(picture.Canvas()->Pixels(c.Second.X, c.Second.Y), c.SecondColour) << c.What;
    }
}

// The standard hint style is pictured as the standard hint window: its
// paper inside a dark frame.
TEST_F(ControlTourBuiltFiles, TheStandardHintStyleIsPicturedAsAPlainHint) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    TQzPkgImagesImage* image = images.Images().FindById(173);
    ASSERT_NE(image, nullptr);
    TMemoryStream* stream = image->GetBitmapStream();
    ASSERT_NE(stream, nullptr);
    stream->Seek(0, soBeginning);
    TBitmap hint;
    hint.LoadFromStream(*stream);
    EXPECT_EQ(hint.Canvas()->Pixels(0, hint.Height() / 2), TColor(0));
    EXPECT_EQ(hint.Canvas()->Pixels(2, hint.Height() - 3), CtPlainHintPaper);
}

// The product's picture, on the about box and stretched under the rulers,
// is drawn large and shaded, not a small icon of one ink.
TEST_F(ControlTourBuiltFiles, TheProductPictureIsLargeAndShaded) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayFix.pim"));
    TQzPkgImagesImage* image = images.Images().FindById(39);
    ASSERT_NE(image, nullptr);
    TMemoryStream* stream = image->GetBitmapStream();
    ASSERT_NE(stream, nullptr);
    stream->Seek(0, soBeginning);
    TBitmap picture;
    picture.LoadFromStream(*stream);
    EXPECT_GE(picture.Width(), 64);
    std::set<TColor> colours;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) colours.insert(picture.Canvas()->Pixels(x, y));
    EXPECT_GT(colours.size(), 32u);
}

TEST_F(ControlTourBuiltFiles, EachScreenshotIsAPictureOfItsOwnPage) {
    TQzPkgImages images(nullptr);
    images.LoadFromFile(File("DisplayApp.pim"));
    std::set<std::vector<TColor>> pictures;
    for (const TCtScreenshotPage& shot : CtScreenshotPages) {
        TQzPkgImagesImage* image = images.Images().FindById(shot.ImageId);
        ASSERT_NE(image, nullptr) << shot.PageClass;
        TMemoryStream* stream = image->GetBitmapStream();
        ASSERT_NE(stream, nullptr) << shot.PageClass;
        stream->Seek(0, soBeginning);
        TBitmap bitmap;
        bitmap.LoadFromStream(*stream);
        ASSERT_EQ(bitmap.Width(), ScreenshotWidth) << shot.PageClass;
        ASSERT_EQ(bitmap.Height(), ScreenshotHeight) << shot.PageClass;
        std::vector<TColor> pixels;
        for (int y = 0; y < ScreenshotHeight; ++y)
            for (int x = 0; x < ScreenshotWidth; ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
        // A page shows texts and controls in many shades, unlike an icon on a plain ground.
        EXPECT_GT(std::set<TColor>(pixels.begin(), pixels.end()).size(), 16u) << shot.PageClass;
        EXPECT_TRUE(pictures.insert(pixels).second) << shot.PageClass << " looks like another page";
        TPNGImage png;
        png.Assign(&bitmap);
        png.SaveToFile(ShellPictureFile(String("controltour_screenshot_") + std::to_string(shot.ImageId) + ".png"));
    }
}

TEST_F(ControlTourBuiltFiles, EachSampleUserHasAPrivilegesFileOfItsLevels) {
    for (const TCtSampleUser& user : ControlTourSampleUsers()) {
        // A privileges file holds the levels of the privileges its reader defines.
        TQzPkgPrivileges privileges(nullptr);
        for (Integer id = 0; id < 8; ++id) privileges.AddItem(id);
        privileges.LoadFromFile(File(String(user.Name) + ".acc"));
        for (Integer id = 0; id < 8; ++id) {
            const TQzPkgPrivilegesItem* item = privileges.FindById(id);
            ASSERT_NE(item, nullptr) << user.Name << " " << id;
            EXPECT_EQ(item->Level(), user.Levels[id]) << user.Name << " " << id;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(File(DemoDatabaseFolder)));
}

}  // namespace
