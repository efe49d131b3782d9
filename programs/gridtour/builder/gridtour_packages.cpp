/*
 * Assembles the package files GridTour opens and saves them into one folder. Each writer fills a
 * package object of its own and saves it, so the writers share no state beyond the constant
 * tables. The name and number lists near the end decide what goes into a package, while the
 * schemes and string tables supply the values and have to cover those lists. A picture number that
 * has both a theme icon and a drawn picture is settled in one of two ways: the drawn one replaces
 * the icon afterwards, or the number is struck from the icon list beforehand.
 */
#include "programs/gridtour/builder/gridtour_packages.h"

#include <string_view>
#include <vector>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "programs/common/system_pictures.h"
#include "programs/common/language_locales.h"
#include "programs/common/system_texts.h"
#include "programs/common/theme_images.h"
#include "programs/gridtour/builder/grid_glyphs.h"
#include "programs/gridtour/builder/frame_skins.h"
#include "programs/gridtour/builder/shell_image_ids.h"
#include "programs/gridtour/builder/shell_images.h"
#include "programs/gridtour/builder/language_flags.h"
#include "programs/gridtour/builder/splash_picture.h"
#include "programs/gridtour/builder/user_strings.h"

namespace {

// The theme's pictures of the payment types: cash, cheque, card, transfer, term.
const char* const PaymentIcons[] = {
    "legacy/accessories-calculator-symbolic.symbolic.png", "actions/document-edit-symbolic.symbolic.png",
    "actions/contact-new-symbolic.symbolic.png",           "actions/document-send-symbolic.symbolic.png",
    "actions/appointment-new-symbolic.symbolic.png",
};

// The theme pass runs first and takes the numbers 0 to 159. The grid glyphs and the flags then
// delete the image that holds their number and store their own, so 37 ends as a drawn triangle and
// 11 as a flag. Run before the theme pass, they would find nothing to delete and their numbers
// would be added a second time.
void WriteImagePackages(const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
    TQzPkgImages fixImages(nullptr);
    fixImages.SetDescription("FixImages");
    AddThemeImages(fixImages, GridTourFixImageIds(), iconTheme / "32x32");
    AddGridFixGlyphs(fixImages, iconTheme);
    AddShellImages(fixImages, iconTheme);
    AddSplashPicture(fixImages);
    AddLanguageFlags(fixImages);
    fixImages.SaveToFile((output / "FixImages.pim").string());

    TQzPkgImages payments(nullptr);
    payments.SetDescription("ImPayments");
    for (Integer id : GridTourPaymentImageIds()) {
        // The image number doubles as the index into PaymentIcons, so a number added to
        // GridTourPaymentImageIds needs an icon at the same position; without it this reads past
        // the end of the array.
        AddThemeImage(payments, id, iconTheme / "16x16" / PaymentIcons[static_cast<size_t>(id)]);
    }
    payments.SaveToFile((output / "ImPayments.pim").string());
}

// A set's value in one scheme.
struct TSetValue {
    const char* Name;
    TColor Color;
};

// The colourful scheme paints its sets in colours, the gray one in grays;
// but a negative amount is red in both, as a reader expects it.
struct TSchemeColors {
    const char* Description;
    // A TColor written in hexadecimal holds blue, green, red from high to low: 0xF0E0C8 is the
    // same colour as RGB(200, 224, 240), which the colourful scheme also gives "sb01".
    TColor Background;
    TColor Ink;
    TColor Accent;
    std::vector<TSetValue> Colors;
    std::vector<TSetValue> BackGrounds;
};

// Returns the first entry whose text equals `name`. A set that is listed but missing from a scheme
// raises an exception and stops the build, rather than leaving the forms with an unset colour.
TColor SetValue(const std::vector<TSetValue>& values, const char* name) {
    for (const TSetValue& value : values)
        if (std::string_view(value.Name) == name) return value.Color;
    throw Exception(String("The scheme has no value for the set ") + name);
}

// The forms tell things apart by these sets: negative amounts ("sc17") from
// the others ("sc18"), product from customer rows ("sc44", "sc01"), the two
// backgrounds of alternating rows ("sb01"/"sb06", "sb57"/"sb63") and the four
// choices of the grouped rows' colour ("sb63" to "sb66").
const TSchemeColors ColorfulScheme = {
    "Colorful Mode",
    TColor(0xF0E0C8),
    TColor(0x402000),
    TColor(0x0060C0),
    {{"sc01", RGB(128, 0, 128)}, {"sc17", RGB(200, 0, 0)}, {"sc18", RGB(0, 32, 64)}, {"sc44", RGB(0, 112, 0)}},
    {{"sb01", RGB(200, 224, 240)},
     {"sb0119", RGB(192, 216, 232)},
     {"sb03", RGB(184, 208, 224)},
     {"sb06", RGB(232, 243, 250)},
     {"sb08", RGB(192, 216, 232)},
     {"sb57", RGB(184, 208, 224)},
     {"sb63", RGB(200, 224, 240)},
     {"sb64", RGB(204, 236, 200)},
     {"sb65", RGB(250, 224, 192)},
     {"sb66", RGB(228, 212, 240)}},
};

// Has to name the same sets as ColorfulScheme, since both go through the same lists. The four
// choices for grouped rows can differ here only in brightness, so they step down by 16 from 224 to
// 176.
const TSchemeColors GrayScheme = {
    "Gray Mode",
    TColor(0xE0E0E0),
    TColor(0x202020),
    TColor(0x606060),
    {{"sc01", RGB(96, 96, 96)}, {"sc17", RGB(176, 0, 0)}, {"sc18", RGB(32, 32, 32)}, {"sc44", RGB(72, 72, 72)}},
    {{"sb01", RGB(224, 224, 224)},
     {"sb0119", RGB(216, 216, 216)},
     {"sb03", RGB(208, 208, 208)},
     {"sb06", RGB(240, 240, 240)},
     {"sb08", RGB(216, 216, 216)},
     {"sb57", RGB(208, 208, 208)},
     {"sb63", RGB(224, 224, 224)},
     {"sb64", RGB(208, 208, 208)},
     {"sb65", RGB(192, 192, 192)},
     {"sb66", RGB(176, 176, 176)}},
};

// Walks the set lists rather than the scheme's tables, so a value whose name is in no list is
// silently left out, while a listed name without a value throws.
void WriteDisplayPackage(const std::filesystem::path& output, const char* fileName, const TSchemeColors& scheme,
                         const std::filesystem::path& iconTheme) {
    TQzPkgDisplay display(nullptr);
    display.SetDescription(scheme.Description);
    for (const char* name : GridTourBackgroundSets())
        display.SetsBackGround().Add(name)->SetColor(SetValue(scheme.BackGrounds, name));
    for (const char* name : GridTourColorSets()) display.SetsColor().Add(name)->SetColor(SetValue(scheme.Colors, name));
    Integer size = 8;
    for (const char* name : GridTourFontSets()) {
        TFont& font = display.SetsFont().Add(name)->Font();
        font.SetName("Liberation Sans");
        font.SetColor(scheme.Ink);
        font.SetSize(size);
        // Sizes alternate along the list: "sf01" and "sf08" get 8 points, "sf04" and "sf14" get
        // 10. Inserting a name in the middle therefore swaps the size of every set after it.
        size = size == 8 ? 10 : 8;
    }
    // Starts with all the user numbers and loses each one that gets a drawn skin or arrow below.
    // What remains is filled from the theme, so no number is supplied by both. Erasing a number
    // that is not in the list does nothing.
    std::vector<Integer> iconIds = GridTourUserImageIds();
    for (Integer skin : {GridTourPickerSkinImage, GridTourAboutSkinImage}) {
        std::erase(iconIds, skin);
        AddPickerSkin(display.UserImages(), skin, scheme.Background, scheme.Accent);
    }
    for (Integer skin : {ShellFrameSkinImage, ShellInactiveFrameSkinImage}) {
        std::erase(iconIds, skin);
        // The last argument is true just for the active window's skin; the other one gets its
        // accent blended toward gray.
        AddMainFrameSkin(display.UserImages(), skin, scheme.Background, scheme.Accent, skin == ShellFrameSkinImage);
    }
    std::erase(iconIds, ShellDropArrowImage);
    AddDropArrow(display.UserImages(), ShellDropArrowImage, scheme.Ink);
    AddThemeImages(display.UserImages(), iconIds, iconTheme / "32x32");
    AddSystemPictures(display.SystemImages());
    // Comes after the general system pictures because each glyph deletes an image already stored
    // under its number, which lets the grid's version win.
    AddGridSystemGlyphs(display.SystemImages());
    display.SaveToFile((output / (String(fileName) + ".dis")).string());
}

static_assert(GridTourLanguageCount == SystemTextLanguageCount, "the System texts have a column for each language");

// The one index `language` picks the package's name, its System texts, the column of every user
// string and the locale names. The languages must therefore stand in the same order in all of
// these tables.
void WriteLanguagePackages(const std::filesystem::path& output) {
    for (int language = 0; language < GridTourLanguageCount; ++language) {
        TQzPkgLanguage package(nullptr);
        package.SetDescription(GridTourLanguages[language]);
        // The translation is applied to the strings loaded here, so loading has to come first.
        LoadStandardSystemStrings(package.SystemStrings());
        TranslateSystemTexts(package.SystemStrings(), language);
        TQzPkgStrings& user = package.UserStrings();
        // The loop goes over pointers because an initializer list cannot hold references; taking
        // the addresses also avoids copying the tables.
        for (const std::vector<TGtUserString>* table : {&GridTourUserStrings(), &GridTourShellStrings()}) {
            for (const TGtUserString& entry : *table) {
                if (entry.IsMessage) user.Messages().Add(entry.Id, entry.Texts[language]);
                // A caption is said once: a hint that repeated it would stand
                // in a box over every form, label and edit that shows it.
                else user.Labels().Add(entry.Id, entry.Texts[language], String());
            }
        }
        SetLanguageLocaleNames(package.Locale(), language);
        package.SaveToFile((output / (String(GridTourLanguages[language]) + ".lan")).string());
    }
}

// Stores the starting values of four variables. The slash-separated text is the key, so a name
// changed here must change wherever it is read.
void WriteVariablesPackage(const std::filesystem::path& output) {
    TQzPkgVars variables(nullptr);
    variables.SetDescription("GridTour");
    variables.WriteBool("General/Options1/MultiList", true);
    variables.WriteBool("General/Options1/EmbeddedNivel", true);
    variables.WriteInteger("General/Example1/ActiveRecord", -1);
    variables.WriteInteger("General/Example1/ActiveIndex", -1);
    variables.SaveToFile((output / (String(GridTourVariablesFile) + ".pva")).string());
}

// Refers to the other packages by bare name, without the ".dis", ".lan" or ".pva" their writers
// append. The first display file and the first language are the ones named, which makes the
// colourful scheme the initial one.
void WriteSetupPackage(const std::filesystem::path& output) {
    TQzPkgSetup setup(nullptr);
    setup.SetDescription("GridTour");
    setup.SetLanguageFileName(GridTourLanguages[0]);
    setup.SetDisplayFileName(GridTourDisplayFiles[0]);
    setup.SetVarsFileName(GridTourVariablesFile);
    setup.SaveToFile((output / (String(GridTourSetupFile) + ".stp")).string());
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A name added here needs a value in both schemes.
const std::vector<const char*>& GridTourBackgroundSets() {
    static const std::vector<const char*> sets = {"sb01", "sb0119", "sb03", "sb06", "sb08",
                                                  "sb57", "sb63",   "sb64", "sb65", "sb66"};
    return sets;
}

const std::vector<const char*>& GridTourColorSets() {
    static const std::vector<const char*> sets = {"sc01", "sc17", "sc18", "sc44"};
    return sets;
}

const std::vector<const char*>& GridTourFontSets() {
    static const std::vector<const char*> sets = {"sf01", "sf04", "sf08", "sf14"};
    return sets;
}

std::vector<Integer> GridTourFixImageIds() {
    // Every number the forms name lies below 160.
    std::vector<Integer> ids;
    for (Integer id = 0; id < 160; ++id) ids.push_back(id);
    return ids;
}

std::vector<Integer> GridTourPaymentImageIds() { return {0, 1, 2, 3, 4}; }

// Includes the numbers of the picker and about box skins, 1 and 7; WriteDisplayPackage takes them
// out before it loads icons.
std::vector<Integer> GridTourUserImageIds() {
    std::vector<Integer> ids;
    for (Integer id = 0; id < 10; ++id) ids.push_back(id);
    return ids;
}

// The position in GridTourDisplayFiles ties a file to its scheme: 0 is colourful, 1 is gray. The
// setup comes last but could be written at any point, as it stores names and opens none of the
// files.
void WriteGridTourPackages(const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
    WriteImagePackages(output, iconTheme);
    WriteDisplayPackage(output, GridTourDisplayFiles[0], ColorfulScheme, iconTheme);
    WriteDisplayPackage(output, GridTourDisplayFiles[1], GrayScheme, iconTheme);
    WriteLanguagePackages(output);
    WriteVariablesPackage(output);
    WriteSetupPackage(output);
}
