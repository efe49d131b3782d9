/*
 * Checks the argument count, calls the writer and turns what it raises into an exit code.
 */
#include "programs/common/files_builder.h"

#include <iostream>

#include "platform/rtl/exceptions.h"

int RunFilesBuilder(const char* name, int argc, char** argv, const TFilesWriter& write) {
    // argc counts the program's own name too, so two folders make 3.
    if (argc != 3) {
        std::cerr << "usage: " << name << " OUTPUT_FOLDER ICON_THEME_FOLDER\n";
        return 2;
    }
    try {
        write(argv[1], argv[2]);
    } catch (const Exception& e) {
        std::cerr << argv[1] << ": " << e.Message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
