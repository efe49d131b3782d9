// What the build writes for GridTour, read back by the library's readers:
// every package, set, label, message and image the program names, and a
// sample database whose references resolve and whose statistics are what
// the invoicing module keeps.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_entry.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/set_lists.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "platform/data/sqlite_storage.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/version_info.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/passwords.h"
#include "programs/gridtour/data/sample_data.h"
#include "programs/gridtour/data/statistics.h"

namespace {

// The path is fixed when the test is compiled, through a macro that has to expand to a string.
// BuiltFile joins plain names to it, and the database fixture copies its table file from under it.
const std::filesystem::path BuiltFolder = QZ_GRIDTOUR_FILES;

// Returns a string of its own, so a name composed on the spot may be passed as c_str() of a
// temporary, which lives until the call is over.
String BuiltFile(const char* name) { return (BuiltFolder / name).string(); }

// Picture `id` of the built "FixImages" package; none when it holds no bitmap.
std::unique_ptr<TBitmap> FixImage(Integer id) {
    // The package lives only for this call, so the picture is decoded into a bitmap of its own
    // that the caller owns. Each call reads the file again.
    TQzPkgImages fixImages(nullptr);
    fixImages.LoadFromFile(BuiltFile("FixImages.pim"));
    const TQzPkgImagesImage* image = fixImages.Images().FindById(id);
    // An id that is not in the package and an image without a bitmap both end as a null stream and
    // so as a null result. Callers have to check for it before they use the picture.
    TMemoryStream* stream = image ? const_cast<TQzPkgImagesImage*>(image)->GetBitmapStream() : nullptr;
    if (!stream) return nullptr;
    // The bitmap is read from where the stream stands, so it is first set back to its start.
    stream->Seek(0, soBeginning);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(*stream);
    return bitmap;
}

// The "User" labels and messages the forms and modules show.
const Integer NamedLabels[] = {5,   7,   9,   10,  11,  12,  13,  16,  17,  18,  19,  20,  21,  24,  25,  26,  27,  28,
                               31,  32,  37,  69,  71,  74,  75,  78,  81,  89,  93,  94,  98,  103, 104, 123, 130, 155,
                               156, 157, 158, 159, 160, 178, 179, 182, 190, 197, 198, 199, 200, 201, 202, 203, 204, 205,
                               206, 207, 208, 209, 210, 211, 212, 214, 215, 216, 217, 220, 221, 222, 223, 224, 225, 226,
                               244, 245, 246, 251, 254, 255, 256, 257, 258, 259, 260, 261, 529, 300, 301, 302, 303, 304,
                               305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 316, 317, 318, 319, 320, 321, 322,
                               323, 324, 325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339, 340,
                               341, 342, 343, 344, 345, 346, 347, 348, 349, 350, 351, 352, 353, 354, 355, 356};
// The numbers have a gap, 5, which the test does not ask for. A message that the program starts to
// show has to be added here by hand to be covered.
const Integer NamedMessages[] = {0, 1, 2, 3, 4, 6, 7, 8};

// Goes through the packages in a fixed order and collects two sample texts from each, so position
// 0 of both vectors is English and position 1 Spanish. A failed ASSERT leaves the whole test, so
// the comparisons after the loop run only when both vectors are full.
TEST(BuiltPackages, EveryLanguageHasEveryLabelAndMessageInItsOwnWords) {
    const char* languages[] = {"English", "Spanish", "French", "German", "Italian"};
    std::vector<String> customers, refusals;
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        TQzPkgLanguage package(nullptr);
        package.LoadFromFile(BuiltFile((String(language) + ".lan").c_str()));
        // The package names its language inside as well. Comparing that with the file's name
        // catches a package written under another language's name.
        EXPECT_EQ(package.Description(), language);
        for (Integer id : NamedLabels) {
            const auto* label = package.UserStrings().Labels().FindById(id);
            // An ASSERT, since the next line goes through the pointer. The first label not found
            // therefore ends the test, and the languages after it are not looked at.
            ASSERT_NE(label, nullptr) << "label " << id;
            EXPECT_FALSE(label->Caption().empty()) << "label " << id;
        }
        for (Integer id : NamedMessages) {
            const auto* message = package.UserStrings().Messages().FindById(id);
            ASSERT_NE(message, nullptr) << "message " << id;
            EXPECT_FALSE(message->Text().empty()) << "message " << id;
        }
        // The library's own texts are there too, the grid's refusal to delete
        // a group among them.
        EXPECT_GT(package.SystemStrings().Labels().GetCount(), 0);
        const auto* refusal = package.SystemStrings().Messages().FindById(95);
        ASSERT_NE(refusal, nullptr);
        refusals.push_back(refusal->Text());
        // Label 19 needs no check of its own: it is one of NamedLabels, so the loop above has
        // already found it in this package.
        customers.push_back(package.UserStrings().Labels().FindById(19)->Caption());
    }
    // Compares words and order at once: a Spanish file filled with the English texts would give
    // "Customers" in the second place and fail.
    EXPECT_EQ(customers, (std::vector<String>{"Customers", "Clientes", "Clients", "Kunden", "Clienti"}));
    EXPECT_EQ(refusals[0], "Rows with children cannot be deleted without key fields");
    EXPECT_EQ(refusals[1], "Las filas con hijas no se pueden borrar sin campos clave");
}

// Keeps the five packages loaded together, so that one id can be compared across the languages. A
// set of the texts found for it tells how many of them differ.
TEST(BuiltPackages, TheLibrarysTextsGridTourShowsAreTranslated) {
    // The "System" labels and messages of what the forms open or show: the
    // message boxes' titles and buttons, the calendar, the calculator, the
    // status bar's keys, the edits' commands, the grids' filters, the
    // privileges tree's columns.
    struct TCase {
        // Labels and messages are numbered separately, so the number alone does not name a text: 7
        // stands in the table below once as a label and once as a message.
        bool IsMessage;
        Integer Id;
    };
    const TCase cases[] = {
        {false, 3},   {false, 4},   {false, 6},   {false, 7},   {false, 16},  {false, 17},  {false, 18},  {false, 19},
        {false, 21},  {false, 22},  {false, 23},  {false, 24},  {false, 37},  {false, 38},  {false, 40},  {false, 41},
        {false, 64},  {false, 65},  {false, 66},  {false, 67},  {false, 68},  {false, 69},  {false, 70},  {false, 73},
        {false, 74},  {false, 75},  {false, 76},  {false, 107}, {false, 115}, {false, 116}, {false, 117}, {false, 118},
        {false, 121}, {false, 140}, {false, 141}, {false, 196}, {false, 197}, {false, 198}, {true, 7},    {true, 9},
        {true, 72},   {true, 79},   {true, 86},   {true, 92},   {true, 93},   {true, 94}};
    std::vector<std::unique_ptr<TQzPkgLanguage>> packages;
    // The order matters to the last checks of the test, which take packages[0] as English and
    // packages[1] as Spanish.
    for (const char* language : {"English", "Spanish", "French", "German", "Italian"}) {
        packages.push_back(std::make_unique<TQzPkgLanguage>(nullptr));
        packages.back()->LoadFromFile(BuiltFile((String(language) + ".lan").c_str()));
    }
    // An entry that is not in the package comes back as an empty text instead of a null pointer.
    // The loop then reports it under its language and goes on to the next case.
    const auto text = [](const TQzPkgLanguage& package, const TCase& entry) -> String {
        if (entry.IsMessage) {
            const auto* message = package.SystemStrings().Messages().FindById(entry.Id);
            return message ? message->Text() : String();
        }
        const auto* label = package.SystemStrings().Labels().FindById(entry.Id);
        return label ? label->Caption() : String();
    };
    for (const TCase& entry : cases) {
        SCOPED_TRACE((entry.IsMessage ? "message " : "label ") + std::to_string(entry.Id));
        std::set<String> texts;
        for (const auto& package : packages) {
            const String shown = text(*package, entry);
            EXPECT_FALSE(shown.empty()) << package->Description();
            texts.insert(shown);
        }
        // At least three different texts are wanted among the five. Two languages may share a
        // word: four different texts pass. English left in four files beside one translation gives
        // 2 and fails.
        EXPECT_GT(texts.size(), 2u) << "the same text in most languages: " << text(*packages[0], entry);
    }
    // The calendar's buttons.
    EXPECT_EQ(text(*packages[1], {false, 69}), "Hoy");
    EXPECT_EQ(text(*packages[1], {false, 70}), "Seleccionada");
    EXPECT_EQ(text(*packages[0], {false, 69}), "Today");
}

// Nothing here goes through the pointers, so EXPECT is enough, and one run names every set and
// image that a scheme lacks.
TEST(BuiltPackages, BothSchemesHaveEveryNamedSetAndUserImage) {
    for (const char* scheme : {"Display1.dis", "Display2.dis"}) {
        SCOPED_TRACE(scheme);
        TQzPkgDisplay display(nullptr);
        display.LoadFromFile(BuiltFile(scheme));
        for (const char* name : {"sb01", "sb0119", "sb03", "sb06", "sb08", "sb57", "sb63", "sb64", "sb65", "sb66"})
            EXPECT_NE(display.SetsBackGround().FindByName(name), nullptr) << name;
        for (const char* name : {"sc01", "sc17", "sc18", "sc44"})
            EXPECT_NE(display.SetsColor().FindByName(name), nullptr) << name;
        for (const char* name : {"sf01", "sf04", "sf08", "sf14"})
            EXPECT_NE(display.SetsFont().FindByName(name), nullptr) << name;
        for (Integer id : {0, 1, 4, 6, 7}) EXPECT_NE(display.UserImages().Images().FindById(id), nullptr) << id;
    }
}

// The forms tell negative amounts, levels, alternating rows and the grouped
// rows' colour choices apart by these sets: in neither scheme may two of a
// kind look the same, and a negative amount reads as red on the grid.
TEST(BuiltPackages, TheSetsTheFormsTellApartDifferInBothSchemes) {
    struct TPair {
        const char* First;
        const char* Second;
    };
    // Only the pairs listed are compared: sc44, for one, has to differ from sc17 but is not held
    // against sc01 or sc18. Among the backgrounds, sb63 to sb66 are compared each with each, which
    // makes six pairs.
    const TPair colors[] = {{"sc17", "sc18"}, {"sc01", "sc18"}, {"sc01", "sc17"}, {"sc17", "sc44"}};
    const TPair backGrounds[] = {{"sb01", "sb06"}, {"sb57", "sb63"}, {"sb01", "sb57"},
                                 {"sb63", "sb64"}, {"sb63", "sb65"}, {"sb63", "sb66"},
                                 {"sb64", "sb65"}, {"sb64", "sb66"}, {"sb65", "sb66"}};
    for (const char* scheme : {"Display1.dis", "Display2.dis"}) {
        SCOPED_TRACE(scheme);
        TQzPkgDisplay display(nullptr);
        display.LoadFromFile(BuiltFile(scheme));
        // The set found is used at once, so a name added to the pairs has to exist in both
        // schemes. The names used now are all in the lists of the test before this one.
        const auto color = [&](const char* name) { return display.SetsColor().FindByName(name)->Color(); };
        const auto backGround = [&](const char* name) { return display.SetsBackGround().FindByName(name)->Color(); };
        for (const TPair& pair : colors)
            EXPECT_NE(color(pair.First), color(pair.Second)) << pair.First << " " << pair.Second;
        for (const TPair& pair : backGrounds)
            EXPECT_NE(backGround(pair.First), backGround(pair.Second)) << pair.First << " " << pair.Second;
        // COLORREF is the form that GetRValue and its companions take apart into red, green and
        // blue.
        const auto negative = static_cast<COLORREF>(color("sc17"));
        EXPECT_GE(GetRValue(negative), 128);
        // The stronger of green and blue may be at most a third of red. RGB(200, 60, 40) passes,
        // as 60 * 3 = 180; RGB(200, 70, 0) fails with 210. Multiplying avoids the rounding of an
        // integer division.
        EXPECT_LE(std::max(GetGValue(negative), GetBValue(negative)) * 3, GetRValue(negative));
    }
}

// The fixed pictures are checked against a list written here, the payments' pictures against the
// numbers stored in the sample database, so a new payment is covered without a change to the test.
TEST(BuiltPackages, TheImagePackagesHoldEveryNamedPicture) {
    TQzPkgImages fixImages(nullptr);
    fixImages.LoadFromFile(BuiltFile("FixImages.pim"));
    for (Integer id : {2,  6,  11, 13, 15, 17, 18, 19, 21, 22, 27, 30,  43,  50,  51,  52,  53,
                       55, 57, 58, 63, 64, 66, 67, 68, 75, 98, 99, 100, 101, 102, 104, 113, 114}) {
        const auto* image = fixImages.Images().FindById(id);
        ASSERT_NE(image, nullptr) << id;
        // Asks only that the image has a bitmap stream; the pixels are not decoded here, as
        // FixImage does for the tests below.
        EXPECT_NE(const_cast<TQzPkgImagesImage*>(image)->GetBitmapStream(), nullptr) << id;
    }
    TQzPkgImages payments(nullptr);
    payments.LoadFromFile(BuiltFile("ImPayments.pim"));
    // Opened where the build left it, without a copy, because this test only reads. Open is given
    // the database's folder, not the table file in it.
    auto storage = TSQLiteDatabase::Open(BuiltFile(GridTourDatabaseFolder));
    TSQLiteStatement pictures(*storage, "SELECT \"Picture\" FROM \"Payments\"");
    int count = 0;
    while (pictures.Step()) {
        ++count;
        EXPECT_NE(payments.Images().FindById(pictures.Column(0, ftInteger).AsInteger()), nullptr);
    }
    // Without this an empty table would pass, as the loop would have nothing to check. Rows are
    // counted, so two payments with the same picture count as two.
    EXPECT_GE(count, 3);
}

// Each language of the picker wears a picture of its own, its flag, not one
// picture for all five.
TEST(BuiltPackages, EachLanguageHasAPictureOfItsOwn) {
    // Holds each picture as its pixels row by row, and insert reports false in second when an
    // equal one is already there. The size is not part of the key: in one single colour, 16 by 9
    // and 12 by 12 would count as equal, both being 144 pixels.
    std::set<std::vector<TColor>> pictures;
    for (Integer id = 11; id <= 15; ++id) {
        const std::unique_ptr<TBitmap> picture = FixImage(id);
        ASSERT_NE(picture, nullptr) << id;
        TBitmap& bitmap = *picture;
        std::vector<TColor> pixels;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back(bitmap.Canvas()->Pixels(x, y));
        EXPECT_TRUE(pictures.insert(pixels).second) << "the picture of language " << id << " again";
    }
}

// The login list's title pictures, the users' person (68) as the
// administrators' pair (21), are drawn in dark ink, not as the pale empty
// frame that stands for someone without a photo.
TEST(BuiltPackages, TheLoginTitlePicturesAreDrawnInDarkInk) {
    for (const Integer id : {21, 68}) {
        SCOPED_TRACE(id);
        const std::unique_ptr<TBitmap> picture = FixImage(id);
        ASSERT_NE(picture, nullptr);
        TBitmap& bitmap = *picture;
        // The top left pixel is taken as the background, so the drawing must leave that corner
        // free. Every pixel of another colour counts as ink.
        const TColor ground = bitmap.Canvas()->Pixels(0, 0);
        int glyph = 0, brightness = 0;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const TColor pixel = ColorToRGB(bitmap.Canvas()->Pixels(x, y));
                if (pixel == ColorToRGB(ground)) continue;
                ++glyph;
                // Adds the mean of the three channels: RGB(60, 60, 90) adds 210 / 3 = 70. The
                // background is left out, since a light one would hide how dark the ink is.
                brightness += (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel)) / 3;
            }
        // Has to be an ASSERT: it also keeps the division below from a glyph count of 0.
        ASSERT_GT(glyph, 20);
        EXPECT_LT(brightness / glyph, 128);
    }
}

// The statistics' "Details" button stands on every row: its picture fits
// inside the grid's small button, not a large icon cut to its middle.
TEST(BuiltPackages, TheDetailsButtonsPictureFitsInsideItsButton) {
    const std::unique_ptr<TBitmap> picture = FixImage(41);
    ASSERT_NE(picture, nullptr);
    TBitmap& bitmap = *picture;
    // The button is 13 pixels wide by default, its frame inside.
    EXPECT_LE(bitmap.Width(), 11);
    // The frame takes 13 - 11 = 2 pixels of the button's width. The height is held to the same
    // limit.
    EXPECT_LE(bitmap.Height(), 11);
}

TEST(BuiltPackages, AThemeIconKeepsItsGlyphAsABitmap) {
    const std::unique_ptr<TBitmap> picture = FixImage(27);
    ASSERT_NE(picture, nullptr);
    TBitmap& bitmap = *picture;
    // The loops and the limits below are written for 32 by 32, so another size has to end the test
    // here.
    ASSERT_EQ(bitmap.Width(), 32);
    ASSERT_EQ(bitmap.Height(), 32);
    const TColor ground = bitmap.Canvas()->Pixels(0, 0);
    int glyph = 0;
    // The comparison adds 1 for a pixel unlike the corner and 0 for one like it.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) glyph += bitmap.Canvas()->Pixels(x, y) != ground;
    // A glyph, neither nothing nor a filled square.
    EXPECT_GT(glyph, 20);
    // The upper limit is 1024 * 3 / 4 = 768, so together with the line above 21 to 767 differing
    // pixels pass.
    EXPECT_LT(glyph, 32 * 32 * 3 / 4);
    // Only when the variable is set is the picture also written out as a PNG, for a person to look
    // at. The checks above do not depend on it.
    if (const char* output = std::getenv("QZ_TEST_OUTPUT")) {
        TPNGImage png;
        png.Assign(&bitmap);
        png.SaveToFile((std::filesystem::path(output) / "gridtour-fix-image-27.png").string());
    }
}

TEST(BuiltProgram, SaysItsProductVersionAsTheAboutBoxDoes) {
    uint32_t handle = 0;
    // The version is read in the platform's usual steps: ask for the size, fetch a block of that
    // size, then look a value up in the block. A size of 0 means there is no version information,
    // and the test stops there.
    const uint32_t size = GetFileVersionInfoSize(QZ_GRIDTOUR_PROGRAM, &handle);
    ASSERT_GT(size, 0u) << "the status bar's version panel would stay empty";
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfo(QZ_GRIDTOUR_PROGRAM, handle, size, block.data()));
    void* value = nullptr;
    uint32_t length = 0;
    // The path picks one string table, named by language and code page in hexadecimal, so it has
    // to match the table in the program's resource. The value returned points into block, which
    // must outlive its use.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904e4\\ProductVersion", &value, &length));
    EXPECT_EQ(String(static_cast<const char*>(value)), "03.12.24");
}

TEST(BuiltPackages, TheSetupNamesTheFirstSchemeLanguageAndVariables) {
    TQzPkgSetup setup(nullptr);
    setup.LoadFromFile(BuiltFile("Setup.stp"));
    // The setup keeps names without their extension: "Display1" here is the file Display1.dis of
    // the tests above.
    EXPECT_EQ(setup.DisplayFileName(), "Display1");
    EXPECT_EQ(setup.LanguageFileName(), "English");
    EXPECT_EQ(setup.VarsFileName(), "Variables");
    TQzPkgVars variables(nullptr);
    variables.LoadFromFile(BuiltFile("Variables.pva"));
    // The default handed over is false, so a variable that is not in the package fails the test
    // just as one switched off does.
    EXPECT_TRUE(variables.ReadBool("General/Options1/MultiList", false));
    EXPECT_TRUE(variables.ReadBool("General/Options1/EmbeddedNivel", false));
}

// Gives each test a fresh copy of the built table file and an open connection to it. Scalar and
// Rows turn query results into text, so the tests can compare them as strings.
class BuiltDatabase : public ::testing::Test {
protected:
    // A copy, so that what the test changes never reaches the build's files.
    void SetUp() override {
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        // The process id keeps test programs running at the same time out of each other's folders.
        // Within one process the tests take turns with the same folder.
        Copy = (output ? std::filesystem::path(output) : std::filesystem::temp_directory_path()) /
               ("gridtour-built-" + std::to_string(::getpid()));
        // Leftovers of an earlier run with the same process id have to go first, because copy_file
        // fails when its target exists. The folder is then made anew, as copy_file does not create
        // it.
        std::filesystem::remove_all(Copy);
        std::filesystem::create_directories(Copy);
        std::filesystem::copy_file(BuiltFolder / GridTourDatabaseFolder / TableFileName, Copy / TableFileName);
        Storage = TSQLiteDatabase::Open(Copy.string());
    }
    void TearDown() override {
        // The connection is given up before its file is deleted. The error code passed to
        // remove_all keeps a failed deletion from throwing out of the teardown.
        Storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(Copy, ec);
    }
    // Gives the first column of the first row, or an empty string when the query yields no row.
    // Counts come back as text too, which is why the tests compare with "0".
    String Scalar(const String& sql) {
        TSQLiteStatement statement(*Storage, sql);
        return statement.Step() ? VarToStr(statement.Column(0, ftUnknown)) : String();
    }
    // A month left at 0 and a month never set are the same statistic.
    String Rows(const char* table) {
        // Writes each row as a line of values ended by bars: 2021, NULL, 5 becomes "2021|0|5|".
        // Sorting by the first two columns makes the text independent of the order of insertion,
        // as long as those two tell the rows apart.
        String text;
        TSQLiteStatement rows(*Storage, String("SELECT * FROM \"") + table + "\" ORDER BY 1, 2");
        while (rows.Step()) {
            for (Integer col = 0; col < rows.ColumnCount(); ++col) {
                const Variant value = rows.Column(col, ftUnknown);
                text += (VarIsNull(value) ? String("0") : VarToStr(value)) + "|";
            }
            text += "\n";
        }
        return text;
    }
    std::filesystem::path Copy;
    std::shared_ptr<TSQLiteDatabase> Storage;
};

TEST_F(BuiltDatabase, EveryReferenceResolves) {
    // Each query counts the rows that break one rule. A NULL in the referring column is not
    // counted while the other table has rows, since NULL NOT IN a list is not true. Besides the
    // references, the join checks that an invoice line repeats its invoice's date. A user's group
    // is found by three columns together, hence NOT EXISTS in place of NOT IN.
    const char* dangling[] = {
        "SELECT count(*) FROM customers WHERE City NOT IN (SELECT Code FROM Cities)",
        "SELECT count(*) FROM customers WHERE State NOT IN (SELECT Code FROM Cities)",
        "SELECT count(*) FROM customers WHERE Country NOT IN (SELECT Code FROM Countries)",
        "SELECT count(*) FROM Invoicing WHERE Customer NOT IN (SELECT Code FROM customers)",
        "SELECT count(*) FROM Invoicing WHERE Payment NOT IN (SELECT Code FROM Payments)",
        "SELECT count(*) FROM InvoicingL WHERE Code NOT IN (SELECT Code FROM Invoicing)",
        "SELECT count(*) FROM InvoicingL WHERE Product NOT IN (SELECT Code FROM Products)",
        "SELECT count(*) FROM InvoicingL l JOIN Invoicing i ON i.Code = l.Code WHERE l.DateI <> i.DateI",
        "SELECT count(*) FROM CustomersI WHERE Code NOT IN (SELECT Code FROM customers)",
        "SELECT count(*) FROM ProductsI WHERE Code NOT IN (SELECT Code FROM Products)",
        "SELECT count(*) FROM Users u WHERE NOT EXISTS (SELECT 1 FROM UsersGroups g WHERE g.ADMIN = u.ADMIN AND "
        "g.CREATEADMIN = u.CREATEADMIN AND g.CODE = u.CODEGROUP)",
        "SELECT count(*) FROM Users WHERE ADMIN = 'N' AND CREATEADMIN NOT IN (SELECT CODE FROM Users WHERE ADMIN = "
        "'Y')",
        "SELECT count(*) FROM UsersGroups WHERE ADMIN = 'N' AND CREATEADMIN NOT IN (SELECT CODE FROM Users WHERE "
        "ADMIN = 'Y')",
    };
    for (const char* query : dangling) EXPECT_EQ(Scalar(query), "0") << query;
}

TEST_F(BuiltDatabase, HasSeveralYearsAndMonthsOfInvoices) {
    // The queries cut the date as text and so rely on the year standing first and the month next:
    // "2023-05-17" gives "2023" here and "2023-05" in the line below.
    EXPECT_GE(std::stoi(Scalar("SELECT count(DISTINCT substr(DateI, 1, 4)) FROM Invoicing")), 3);
    EXPECT_EQ(Scalar("SELECT count(DISTINCT substr(DateI, 1, 7)) FROM Invoicing"), "36");
    // Rounded once, at the end; a half cent may round either way in binary.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Invoicing WHERE abs(Total - (SubTotal * (1 + Tax / 100) + Freight)) > "
                     "0.00501"),
              "0");
    // The subtotal has to be the sum of the invoice's lines. For an invoice without lines the sum
    // is NULL, so the comparison is not true and the invoice is not counted.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Invoicing i WHERE abs(SubTotal - (SELECT sum(ExtPrice) FROM InvoicingL l "
                     "WHERE l.Code = i.Code)) > 0.005"),
              "0");
}

TEST_F(BuiltDatabase, TheStatisticsAreTheirRegeneration) {
    // Has to be taken before the regeneration, which rewrites the tables in the fixture's copy.
    // The two texts are then compared whole, so a changed, added or lost row shows.
    const String kept = Rows("InvoicingI") + Rows("CustomersI") + Rows("ProductsI");
    // Two empty texts would be equal as well, so there must be something to compare.
    EXPECT_FALSE(kept.empty());
    RegenerateStatistics(*Storage);
    EXPECT_EQ(Rows("InvoicingI") + Rows("CustomersI") + Rows("ProductsI"), kept);
}

TEST_F(BuiltDatabase, HasAnAdministratorsGroupAndPeopleWithAndWithoutPasswords) {
    EXPECT_EQ(Scalar("SELECT count(*) FROM UsersGroups WHERE ADMIN = 'Y' AND CREATEADMIN = '*'"), "1");
    const String adminHash = Scalar("SELECT PASSWORD FROM Users WHERE ADMIN = 'Y' AND CODE = 'Admin'");
    EXPECT_TRUE(PasswordMatches(adminHash, SampleAdminPassword));
    // The sample's passwords are printed for all to read: their hashes cost the least to check.
    EXPECT_NE(adminHash.find("$m=8,t=1,"), String::npos) << adminHash;
    EXPECT_TRUE(
        PasswordMatches(Scalar("SELECT PASSWORD FROM Users WHERE ADMIN = 'N' AND CODE = 'John'"), SampleUserPassword));
    // NULL and an empty string both count as having no password. The count is text, so "not 0"
    // means at least one such person.
    EXPECT_NE(Scalar("SELECT count(*) FROM Users WHERE coalesce(PASSWORD, '') = ''"), "0");
    // A password equal to the person's code would mean that it was stored as plain text instead of
    // a hash.
    EXPECT_EQ(Scalar("SELECT count(*) FROM Users WHERE PASSWORD = CODE"), "0");
}

}  // namespace
