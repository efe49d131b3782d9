// Writes everything GridTour opens into one folder: its packages and, in the
// folder "DB", its database with the sample content.
//   gridtour_builder OUTPUT_FOLDER ICON_THEME_FOLDER [POSTGRESQL_CONNECTION]
// Given the connection string of a PostgreSQL database (whose password comes
// from PGPASSWORD or ~/.pgpass), it writes the sample database there instead
// of the folder "DB", so that several users can share it; the database must
// not hold GridTour's tables yet.
#include <filesystem>

#include "programs/common/files_builder.h"
#include "programs/gridtour/builder/gridtour_packages.h"
#include "programs/gridtour/builder/sample_pictures.h"
#include "programs/gridtour/data/data_connection.h"
#include "programs/gridtour/data/gridtour_tables.h"
#include "programs/gridtour/data/sample_data.h"

namespace {

void BuildDatabase(const TStorageLocation& location, const std::filesystem::path& iconTheme) {
    TFrDataMod1 dataMod(nullptr);
    OpenDemoDatabaseAt(dataMod, location);
    CreateGridTourTables(GridTourDatabaseName);
    FillSampleData();
    WriteSamplePictures(iconTheme);
}

}  // namespace

int main(int argc, char** argv) {
    const String server = argc == 4 ? argv[3] : "";
    return RunFilesBuilder("gridtour_builder", argc == 4 ? 3 : argc, argv,
                           [&server](const std::filesystem::path& output, const std::filesystem::path& iconTheme) {
                               WriteGridTourPackages(output, iconTheme);
                               if (!server.empty()) return BuildDatabase({PostgresDriver, server}, iconTheme);
                               const std::filesystem::path folder = output / GridTourDatabaseFolder;
                               std::filesystem::create_directories(folder);
                               BuildDatabase({"PARADOX", folder.string()}, iconTheme);
                           });
}
