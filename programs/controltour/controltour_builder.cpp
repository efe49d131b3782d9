// Writes everything ControlTour opens into one folder.
//   controltour_builder OUTPUT_FOLDER ICON_THEME_FOLDER
#include "programs/common/files_builder.h"
#include "programs/controltour/builder/controltour_packages.h"

int main(int argc, char** argv) { return RunFilesBuilder("controltour_builder", argc, argv, WriteControlTourFiles); }
