// Binary form files that some form designers store as a 16-bit resource: a
// resource header comes before "TPF0".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::string FormFile(const char* name) {
    const char* folder = std::getenv("QZ_TEST_DATA");
    // Without the variable the folder is found from this source file: three parents up is the
    // tests folder, and the samples are in its data/forms.
    const std::filesystem::path data =
        folder ? std::filesystem::path(folder)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
    std::ifstream in(data / "forms" / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An ASSERT can't be used in a function that returns a value, so a missing file is reported
    // here and the caller goes on with an empty string.
    EXPECT_FALSE(bytes.str().empty()) << name;
    return bytes.str();
}

String BinaryToText(const std::string& bytes) {
    TMemoryStream in;
    in.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    in.SetPosition(0);
    TStringStream out;
    ObjectBinaryToText(in, out);
    return out.DataString();
}

const char* const ExpectedText = "object Form1: TForm1\r\n  Left = 10\r\n  Caption = 'Gr'#252#223'e'\r\nend\r\n";

}  // namespace

TEST(FormResourceHeader, AFormFileWithAResourceHeaderReads) {
    const std::string file = FormFile("resource_header.dfm");
    EXPECT_EQ(BinaryToText(file), ExpectedText);
    // The same component without the header reads the same.
    EXPECT_EQ(BinaryToText(file.substr(file.find("TPF0"))), ExpectedText);
}

TEST(FormResourceHeader, TheNameMayBeANumberAndTheTypeMustBeData) {
    const std::string file = FormFile("resource_header.dfm");
    const std::string component = file.substr(file.find("TPF0"));
    // Lengths are given explicitly because a string built from a plain literal would stop at the
    // first zero byte.
    const std::string sizeAndFlags = std::string("\x30\x10", 2) + std::string("\x29\x00\x00\x00", 4);
    // In the header, FF introduces a 16-bit number in place of text: type 10 is raw data, and the
    // name is the number 1.
    EXPECT_EQ(BinaryToText(std::string("\xFF\x0A\x00\xFF\x01\x00", 6) + sizeAndFlags + component), ExpectedText);

    struct TCase {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The text name needs its closing zero: 3 + 5 + 1 = 9 bytes with it, 8 without. The literals
    // are split after \x00 because the F of FORM1 would otherwise be read as another hex digit. A
    // good header doesn't excuse what follows it, so "TPF9" is still refused.
    const TCase cases[] = {
        {"an icon resource", std::string("\xFF\x0E\x00\xFF\x01\x00", 6) + sizeAndFlags + component,
         "Invalid stream format"},
        {"a header without data",
         std::string("\xFF\x0A\x00"
                     "FORM1\0",
                     9) +
             sizeAndFlags,
         "Stream read error"},
        {"a name without its end",
         std::string("\xFF\x0A\x00"
                     "FORM1",
                     8),
         "Stream read error"},
        {"a header before something else", std::string("\xFF\x0A\x00\xFF\x01\x00", 6) + sizeAndFlags + "TPF9",
         "Invalid stream format"},
    };
    for (const auto& c : cases) {
        try {
            BinaryToText(c.bytes);
            // Reached only when nothing was raised; without it a case that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << c.what;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
    }
}
