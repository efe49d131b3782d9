// Writes the standard English language package: the standard System strings,
// an empty User strings package and the locale of the run-time library's
// defaults.
//   write_english_language OUTPUT.lan
#include <iostream>

#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/standard_strings.h"
#include "platform/rtl/exceptions.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_english_language OUTPUT.lan\n";
        return 2;
    }
    try {
        TQzPkgLanguage language(nullptr);
        language.SetDescription("English");
        LoadStandardSystemStrings(language.SystemStrings());
        language.SaveToFile(argv[1]);
    } catch (const Exception& e) {
        std::cerr << argv[1] << ": " << e.Message() << "\n";
        return 1;
    }
    return 0;
}
