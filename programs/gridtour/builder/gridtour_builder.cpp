// Writes everything GridTour opens into one folder: its packages and, in the
// folder "DB", its database with the sample content.
//   gridtour_builder OUTPUT_FOLDER ICON_THEME_FOLDER
#include <filesystem>
#include <iostream>

#include "platform/rtl/exceptions.h"
#include "programs/gridtour/builder/gridtour_packages.h"
#include "programs/gridtour/builder/sample_pictures.h"
#include "programs/gridtour/data/data_connection.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/sample_data.h"

namespace {

void BuildDatabase(const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
    std::filesystem::create_directories(output / GridTourDatabaseFolder);
    TFrDataMod1 dataMod(nullptr);
    OpenDemoDatabase(dataMod, output.string());
    CreateGridTourTables(GridTourDatabaseName);
    FillSampleData();
    WriteSamplePictures(iconTheme);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gridtour_builder OUTPUT_FOLDER ICON_THEME_FOLDER\n";
        return 2;
    }
    try {
        WriteGridTourPackages(argv[1], argv[2]);
        BuildDatabase(argv[1], argv[2]);
    } catch (const Exception& e) {
        std::cerr << argv[1] << ": " << e.Message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
