// A program started without one of the files it is built with beside it says
// which, in a box titled with its name, and ends once the box is closed,
// instead of aborting with nothing on screen.
#include <filesystem>
#include <optional>

#include "journeys/journey_fixture.h"

namespace {

class MissingFilesJourney : public JourneyTest {
protected:
    // Starts the program without `removed` (a file or folder beside it) and
    // expects a box titled `title` that says `says`, and the program's end
    // with status 1 once it is closed.
    void ExpectSaidAndEnded(const char* programVariable, const char* folder, const char* removed, const char* title,
                            const std::string& says) {
        TJourneyProgram& program = Open(programVariable, folder);
        std::filesystem::remove_all(program.Folder() / removed);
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
        EXPECT_EQ(program.WaitForExit("the box is closed"), 1) << program.ErrorStreamTail();
    }
};

TEST_F(MissingFilesJourney, MdiSampleWithoutItsVariables) {
    ExpectSaidAndEnded("QZ_JOURNEY_MDISAMPLE", "mdisample", "MdiSample.pva", "MdiSample", "MdiSample.pva' not found");
}

TEST_F(MissingFilesJourney, GridTourWithoutItsDatabase) {
    ExpectSaidAndEnded("QZ_JOURNEY_GRIDTOUR", "gridtour", "DB", "GridTour", "Folder does not exist");
}

}  // namespace
