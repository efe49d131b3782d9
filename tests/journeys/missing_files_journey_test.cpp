// A program started without one of the files it is built with beside it, or
// with one damaged, says which in a box titled with its name, instead of
// aborting with nothing on screen or going on without a word. Without a file
// its main form needs, it ends once the box is closed.
#include <filesystem>
#include <optional>

#include "journeys/journey_fixture.h"

namespace {

class MissingFilesJourney : public JourneyTest {
protected:
    // Starts the program and expects a box titled `title` that says `says`;
    // closes it.
    void ExpectSaid(TJourneyProgram& program, const char* title, const std::string& says) {
        program.SetBoxesAllowed(true);
        program.StartAnswering();
        program.WaitFor("a box", [&] { return program.ErrorBox().has_value(); });
        program.Step("the_box");
        std::optional<TJourneyForm> box;
        for (const TJourneyForm& form : program.Forms())
            if (form.Class == "TFrMessage") box = form;
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->Caption, title);
        EXPECT_NE(box->Message.find(says), std::string::npos) << box->Message;
        program.Key("Return");
    }

    void ExpectSaidAndEnded(const char* programVariable, const char* folder, const char* removed, const char* title,
                            const std::string& says) {
        TJourneyProgram& program = Open(programVariable, folder);
        std::filesystem::remove_all(program.Folder() / removed);
        ExpectSaid(program, title, says);
        EXPECT_EQ(program.WaitForExit("the box is closed"), 1) << program.ErrorStreamTail();
    }
};

TEST_F(MissingFilesJourney, MdiSampleWithoutItsVariables) {
    ExpectSaidAndEnded("QZ_JOURNEY_MDISAMPLE", "mdisample", "MdiSample.pva", "MdiSample", "MdiSample.pva' not found");
}

TEST_F(MissingFilesJourney, GridTourWithoutItsDatabase) {
    ExpectSaidAndEnded("QZ_JOURNEY_GRIDTOUR", "gridtour", "DB", "GridTour", "Folder does not exist");
}

// An empty file where the tables should be: a database without them.
TEST_F(MissingFilesJourney, GridTourWithAnEmptyDatabaseFile) {
    TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    std::filesystem::resize_file(program.Folder() / "DB" / "tables.sqlite", 0);
    ExpectSaid(program, "GridTour", "Table does not exist");
    EXPECT_EQ(program.WaitForExit("the box is closed"), 1) << program.ErrorStreamTail();
}

TEST_F(MissingFilesJourney, GridTourWithADamagedImagePackageGoesOn) {
    TJourneyProgram& program = Open("QZ_JOURNEY_GRIDTOUR", "gridtour");
    const std::filesystem::path images = program.Folder() / "FixImages.pim";
    std::filesystem::resize_file(images, std::filesystem::file_size(images) / 2);
    ExpectSaid(program, "GridTour", "File Id 'FixImages.pim' incorrect");
    program.SetBoxesAllowed(false);
    program.WaitForForm("FrUsers1T");
}

}  // namespace
