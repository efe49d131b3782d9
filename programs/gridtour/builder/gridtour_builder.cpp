// Writes everything GridTour opens into one folder: its packages and, in the
// folder "DB", its database with the sample content.
//   gridtour_builder OUTPUT_FOLDER ICON_THEME_FOLDER
#include <filesystem>

#include "programs/common/files_builder.h"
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
    return RunFilesBuilder("gridtour_builder", argc, argv,
                           [](const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
                               WriteGridTourPackages(output, iconTheme);
                               BuildDatabase(output, iconTheme);
                           });
}
