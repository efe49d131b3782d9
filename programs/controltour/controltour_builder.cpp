// Writes everything ControlTour opens into one folder.
//   controltour_builder OUTPUT_FOLDER ICON_THEME_FOLDER
#include <iostream>

#include "platform/rtl/exceptions.h"
#include "programs/controltour/builder/controltour_packages.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: controltour_builder OUTPUT_FOLDER ICON_THEME_FOLDER\n";
        return 2;
    }
    try {
        WriteControlTourFiles(argv[1], argv[2]);
    } catch (const Exception& e) {
        std::cerr << argv[1] << ": " << e.Message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
