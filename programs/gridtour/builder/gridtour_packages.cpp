#include "programs/gridtour/builder/gridtour_packages.h"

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
        AddThemeImage(payments, id, iconTheme / "16x16" / PaymentIcons[static_cast<size_t>(id)]);
    }
    payments.SaveToFile((output / "ImPayments.pim").string());
}

// The colourful scheme paints its sets in colours, the gray one in grays.
struct TSchemeColors {
    const char* Description;
    TColor Background;
    TColor Ink;
    TColor Accent;
};

void WriteDisplayPackage(const std::filesystem::path& output, const char* fileName, const TSchemeColors& scheme,
                         const std::filesystem::path& iconTheme) {
    TQzPkgDisplay display(nullptr);
    display.SetDescription(scheme.Description);
    Integer shade = 0;
    for (const char* name : GridTourBackgroundSets()) {
        // Neighbouring sets differ a little, so that panels on panels show.
        display.SetsBackGround().Add(name)->SetColor(
            TColor(static_cast<Integer>(scheme.Background) - 0x080808 * (shade++ % 3)));
    }
    for (const char* name : GridTourColorSets()) display.SetsColor().Add(name)->SetColor(scheme.Accent);
    Integer size = 8;
    for (const char* name : GridTourFontSets()) {
        TFont& font = display.SetsFont().Add(name)->Font();
        font.SetName("Liberation Sans");
        font.SetColor(scheme.Ink);
        font.SetSize(size);
        size = size == 8 ? 10 : 8;
    }
    std::vector<Integer> iconIds = GridTourUserImageIds();
    for (Integer skin : {GridTourPickerSkinImage, GridTourAboutSkinImage}) {
        std::erase(iconIds, skin);
        AddPickerSkin(display.UserImages(), skin, scheme.Background, scheme.Accent);
    }
    for (Integer skin : {ShellFrameSkinImage, ShellInactiveFrameSkinImage}) {
        std::erase(iconIds, skin);
        AddMainFrameSkin(display.UserImages(), skin, scheme.Background, scheme.Accent, skin == ShellFrameSkinImage);
    }
    std::erase(iconIds, ShellDropArrowImage);
    AddDropArrow(display.UserImages(), ShellDropArrowImage, scheme.Ink);
    AddThemeImages(display.UserImages(), iconIds, iconTheme / "32x32");
    AddSystemPictures(display.SystemImages());
    AddGridSystemGlyphs(display.SystemImages());
    display.SaveToFile((output / (String(fileName) + ".dis")).string());
}

static_assert(GridTourLanguageCount == SystemTextLanguageCount, "the System texts have a column for each language");

void WriteLanguagePackages(const std::filesystem::path& output) {
    for (int language = 0; language < GridTourLanguageCount; ++language) {
        TQzPkgLanguage package(nullptr);
        package.SetDescription(GridTourLanguages[language]);
        LoadStandardSystemStrings(package.SystemStrings());
        TranslateSystemTexts(package.SystemStrings(), language);
        TQzPkgStrings& user = package.UserStrings();
        for (const TGtUserString& entry : GridTourUserStrings()) {
            if (entry.IsMessage) user.Messages().Add(entry.Id, entry.Texts[language]);
            // A caption is said once: a hint that repeated it would stand in
            // a box over every form, label and edit that shows it.
            else user.Labels().Add(entry.Id, entry.Texts[language], String());
        }
        package.SaveToFile((output / (String(GridTourLanguages[language]) + ".lan")).string());
    }
}

void WriteVariablesPackage(const std::filesystem::path& output) {
    TQzPkgVars variables(nullptr);
    variables.SetDescription("GridTour");
    variables.WriteBool("General/Options1/MultiList", true);
    variables.WriteBool("General/Options1/EmbeddedNivel", true);
    variables.WriteInteger("General/Example1/ActiveRecord", -1);
    variables.WriteInteger("General/Example1/ActiveIndex", -1);
    variables.SaveToFile((output / (String(GridTourVariablesFile) + ".pva")).string());
}

void WriteSetupPackage(const std::filesystem::path& output) {
    TQzPkgSetup setup(nullptr);
    setup.SetDescription("GridTour");
    setup.SetLanguageFileName(GridTourLanguages[0]);
    setup.SetDisplayFileName(GridTourDisplayFiles[0]);
    setup.SetVarsFileName(GridTourVariablesFile);
    setup.SaveToFile((output / (String(GridTourSetupFile) + ".stp")).string());
}

}  // namespace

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

std::vector<Integer> GridTourUserImageIds() {
    std::vector<Integer> ids;
    for (Integer id = 0; id < 10; ++id) ids.push_back(id);
    return ids;
}

void WriteGridTourPackages(const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
    WriteImagePackages(output, iconTheme);
    WriteDisplayPackage(output, GridTourDisplayFiles[0],
                        {"Colorful Mode", TColor(0xF0E0C8), TColor(0x402000), TColor(0x0060C0)}, iconTheme);
    WriteDisplayPackage(output, GridTourDisplayFiles[1],
                        {"Gray Mode", TColor(0xE0E0E0), TColor(0x202020), TColor(0x606060)}, iconTheme);
    WriteLanguagePackages(output);
    WriteVariablesPackage(output);
    WriteSetupPackage(output);
}
