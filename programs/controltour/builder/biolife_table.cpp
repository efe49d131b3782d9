/*
 * Creates the fish table in a given folder and fills it from a constant array. For each fish
 * WriteBiolifeTable appends a record, copies the plain values, derives the length in inches and
 * the rich text notes, draws a picture into the blob field and posts. The picture is drawn in
 * memory: a background, then an outline chosen by the fish's build, then marks and an eye over it.
 * Lengths are kept in centimetres alone, and the column in inches and the notes use the same
 * conversion, so they agree.
 */
#include "programs/controltour/builder/biolife_table.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "platform/data/field_defs.h"
#include "platform/data/fields.h"
#include "platform/data/table.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "programs/common/biolife_fields.h"
#include "programs/common/stored_picture.h"

namespace {

// How a fish's outline is drawn: the picture tells the kinds apart at a glance.
enum TFishBuild { fbSlender, fbOval, fbDeep, fbWinged };

// The rows below fill these members by position, so a new member or another order means changing
// each row. The texts are pointers to literals and must not be null, as RtfEscaped reads them up
// to the closing zero.
struct TFish {
    double SpeciesNo;
    const char* Category;
    const char* CommonName;
    const char* SpeciesName;
    // The one source for both units; the inches are worked out when the record is written.
    double LengthCm;
    const char* Note;
    // Fills the outline, tail and fins, while Marks is for the three spots along the side. The two
    // should differ clearly or the spots vanish into the body.
    TColor Body;
    TColor Marks;
    // Picks the outline and, for the winged kind, another place for the eye.
    TFishBuild Build;
};

// Rows and BiolifeRecordCount must change together: too many rows fail to compile, but too few
// compile and leave zeroed entries with null texts at the end. The rows stand in rising order of
// species number.
constexpr std::array<TFish, BiolifeRecordCount> Fishes = {{
    {90020, "Triggerfish", "Clown Triggerfish", "Ballistoides conspicillum", 50,
     "Lives on coral reefs and cracks sea urchins and crabs with its strong teeth.", RGB(20, 20, 40),
     RGB(250, 240, 200), fbOval},
    {90030, "Snapper", "Red Emperor", "Lutjanus sebae", 60,
     "Young ones shelter among the spines of sea urchins; adults roam the open reef.", RGB(210, 60, 50),
     RGB(250, 230, 220), fbOval},
    {90050, "Wrasse", "Giant Maori Wrasse", "Cheilinus undulatus", 229,
     "One of the largest fishes of the reef, with a hump on its head when old.", RGB(40, 130, 110), RGB(120, 200, 170),
     fbOval},
    {90070, "Angelfish", "Blue Angelfish", "Pomacanthus nauarchus", 30,
     "Often seen in pairs near the reef's edge, grazing on sponges.", RGB(40, 70, 180), RGB(240, 200, 40), fbDeep},
    {90080, "Cod", "Lunartail Rockcod", "Variola louti", 80, "Waits in caves and ambushes small fishes that swim past.",
     RGB(200, 40, 60), RGB(250, 220, 60), fbOval},
    {90090, "Scorpionfish", "Firefish", "Pterois volitans", 38,
     "Its long fin rays carry venom; it herds small fishes into corners.", RGB(180, 70, 40), RGB(250, 245, 235),
     fbDeep},
    {90100, "Butterflyfish", "Ornate Butterflyfish", "Chaetodon ornatissimus", 19,
     "Feeds on coral polyps and keeps to one stretch of reef for years.", RGB(245, 245, 240), RGB(230, 120, 40),
     fbDeep},
    {90110, "Shark", "Swell Shark", "Cephaloscyllium ventriosum", 102,
     "Swallows water to swell up and wedge itself into a crevice.", RGB(150, 120, 80), RGB(90, 70, 40), fbSlender},
    {90120, "Ray", "Bat Ray", "Myliobatis californica", 56,
     "Digs clams out of the sand by flapping its wings over the bottom.", RGB(70, 60, 55), RGB(120, 110, 100),
     fbWinged},
    {90130, "Eel", "California Moray", "Gymnothorax mordax", 150, "Hides in rocky crevices by day and hunts at night.",
     RGB(110, 120, 50), RGB(70, 80, 30), fbSlender},
    {90140, "Cod", "Lingcod", "Ophiodon elongatus", 150, "A hungry hunter of kelp forests; the male guards the eggs.",
     RGB(130, 120, 90), RGB(80, 70, 50), fbSlender},
    {90150, "Sculpin", "Cabezon", "Scorpaenichthys marmoratus", 99, "Its mottled skin matches the rocks it rests on.",
     RGB(140, 80, 60), RGB(200, 150, 110), fbOval},
    {90160, "Spadefish", "Atlantic Spadefish", "Chaetodipterus faber", 90,
     "Swims in large schools around wrecks and piers.", RGB(200, 200, 205), RGB(40, 40, 45), fbDeep},
    {90170, "Shark", "Nurse Shark", "Ginglymostoma cirratum", 400,
     "Rests on the bottom by day, often in groups under ledges.", RGB(170, 140, 100), RGB(130, 100, 70), fbSlender},
    {90180, "Ray", "Spotted Eagle Ray", "Aetobatus narinari", 200,
     "Glides over sand flats and sometimes leaps clear of the water.", RGB(40, 50, 70), RGB(240, 240, 250), fbWinged},
    {90190, "Snapper", "Yellowtail Snapper", "Ocyurus chrysurus", 75,
     "A yellow stripe runs from its snout to its forked tail.", RGB(170, 160, 190), RGB(250, 220, 40), fbOval},
    {90200, "Parrotfish", "Redband Parrotfish", "Sparisoma aurofrenatum", 28,
     "Scrapes algae off dead coral and grinds it into sand.", RGB(60, 150, 90), RGB(220, 60, 60), fbOval},
    {90210, "Barracuda", "Great Barracuda", "Sphyraena barracuda", 150,
     "Curious and fast; it follows divers at a distance.", RGB(170, 180, 190), RGB(60, 70, 80), fbSlender},
    {90220, "Grunt", "French Grunt", "Haemulon flavolineatum", 30,
     "Grinds its teeth and makes a grunting noise when caught.", RGB(240, 210, 60), RGB(60, 110, 200), fbOval},
    {90230, "Snapper", "Dog Snapper", "Lutjanus jocu", 90,
     "Named after its large canine teeth; a pale bar lies below its eye.", RGB(150, 90, 80), RGB(240, 230, 220),
     fbOval},
    {90240, "Grouper", "Nassau Grouper", "Epinephelus striatus", 91,
     "Changes its colours quickly and gathers to spawn at full moon.", RGB(190, 170, 140), RGB(110, 80, 60), fbOval},
    {90250, "Wrasse", "Bluehead Wrasse", "Thalassoma bifasciatum", 15,
     "Cleans parasites from larger fishes at reef stations.", RGB(60, 90, 210), RGB(120, 210, 120), fbSlender},
    {90260, "Jack", "Yellow Jack", "Caranx bartholomaei", 90, "A fast swimmer of open water that hunts near the reef.",
     RGB(200, 210, 170), RGB(230, 200, 60), fbOval},
    {90270, "Surgeonfish", "Blue Tang", "Acanthurus coeruleus", 36, "A blade near its tail gives the family its name.",
     RGB(40, 80, 200), RGB(250, 220, 50), fbDeep},
    {90280, "Damselfish", "Sergeant Major", "Abudefduf saxatilis", 23,
     "Five dark bars like a sergeant's stripes; males guard the eggs.", RGB(230, 230, 140), RGB(30, 30, 30), fbOval},
    {90290, "Boxfish", "Spotted Trunkfish", "Lactophrys bicaudalis", 48,
     "Armoured in bony plates; it blows jets of water at the sand to find food.", RGB(230, 220, 200), RGB(40, 40, 60),
     fbOval},
    {90300, "Goby", "Neon Goby", "Elacatinus oceanops", 5, "A tiny cleaner with a bright blue stripe along its side.",
     RGB(30, 30, 40), RGB(60, 160, 250), fbSlender},
    {90310, "Squirrelfish", "Longspine Squirrelfish", "Holocentrus rufus", 32,
     "Its large eyes serve it well when it hunts at night.", RGB(210, 60, 50), RGB(250, 250, 250), fbOval},
}};

constexpr double CmPerInch = 2.54;
// The drawing code uses fixed coordinates that reach 155 across and 96 down, and takes only its
// middle line from the height. A change of size here does not scale the fish.
constexpr int PictureWidth = 160;
constexpr int PictureHeight = 100;

// Rounds to hundredths by scaling up, rounding and scaling back: 50 cm is 19.68504 in, which
// becomes 1968.504, then 1969, then 19.69.
double ToInches(double cm) { return std::round(cm / CmPerInch * 100) / 100; }

// Backslashes and braces steer rich text, so each gets a backslash in front: a{b} becomes a\{b\}.
// Other characters pass unchanged, so the texts have to be plain ASCII to read the same in any
// code page. An empty text gives an empty string.
String RtfEscaped(const char* text) {
    String escaped;
    for (const char* c = text; *c; ++c) {
        if (*c == '\\' || *c == '{' || *c == '}') escaped += '\\';
        escaped += *c;
    }
    return escaped;
}

// Two decimals at all times, so 50 reads "50.00". snprintf never writes past the 32 bytes and cuts
// a longer result short; the decimal sign follows the C locale in force.
String FormatLength(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// The notes as a short document: names in bold and italics, the note, and
// the size in both units.
String FishNotes(const TFish& fish) {
    // The header opens a group that the last brace closes, so the pieces must stay balanced. The
    // colour table starts with an empty default entry, which makes \cf1 the dark blue; \fs20
    // counts half-points, so the text is 10 point. Texts from the table go through RtfEscaped, the
    // figures need no escaping. The first fish ends with "Length: 50.00 cm (19.69 in)". Wrapping
    // the first literal in String lets the + signs join strings.
    return String(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
               "{\\colortbl;\\red0\\green0\\blue128;}\\f0\\fs20 ") +
           "{\\b\\cf1 " + RtfEscaped(fish.CommonName) + "} ({\\i " + RtfEscaped(fish.SpeciesName) + "})\\par " +
           RtfEscaped(fish.Note) + "\\par Length: " + FormatLength(fish.LengthCm) + " cm (" +
           FormatLength(ToInches(fish.LengthCm)) + " in)\\par }";
}

// Draws with the body colour inside a black outline, around a middle line at y = 50. Tail and fins
// come before the body, whose ellipse then covers the ends where they join. The fish faces left,
// with its tail on the right.
void DrawFishBody(TCanvas& canvas, const TFish& fish) {
    const int midY = PictureHeight / 2;
    canvas.Brush()->SetColor(fish.Body);
    canvas.Pen()->SetColor(clBlack);
    // There is no default case: a new build needs its own branch, or the picture shows marks and
    // an eye with no body beneath them.
    switch (fish.Build) {
        case fbWinged: {
            // A diamond from 20 to 140 across and 15 to 85 down, with no separate body.
            const std::array<TPoint, 4> wings = {{{20, midY}, {80, 15}, {140, midY}, {80, 85}}};
            canvas.Polygon(wings);
            // The tail is a line from the middle of the diamond to (155, 70). It comes after the
            // polygon, whose fill would otherwise hide the part inside.
            canvas.MoveTo(80, midY);
            canvas.LineTo(155, midY + 20);
            return;
        }
        case fbSlender: {
            // The point of the tail at x = 125 lies inside the body, which reaches to 135, so the
            // ellipse drawn next hides the joint.
            const std::array<TPoint, 3> tail = {{{125, midY}, {152, midY - 16}, {152, midY + 16}}};
            canvas.Polygon(tail);
            canvas.Ellipse(8, midY - 14, 135, midY + 14);
            return;
        }
        case fbOval: {
            // A wider tail than the slender one: it spans 24 to 76, the full height of the body,
            // and its point at 110 is covered by the body up to 122.
            const std::array<TPoint, 3> tail = {{{110, midY}, {150, midY - 26}, {150, midY + 26}}};
            canvas.Polygon(tail);
            canvas.Ellipse(12, midY - 26, 122, midY + 26);
            return;
        }
        case fbDeep: {
            // One tall triangle makes both fins: it runs from y = 4 to 96, and the ellipse drawn
            // last covers its middle from 14 to 86, so only the tips show above and below.
            const std::array<TPoint, 3> fins = {{{55, 4}, {105, midY}, {55, 96}}};
            canvas.Polygon(fins);
            const std::array<TPoint, 3> tail = {{{100, midY}, {140, midY - 22}, {140, midY + 22}}};
            canvas.Polygon(tail);
            canvas.Ellipse(18, midY - 36, 110, midY + 36);
            return;
        }
    }
}

// Three marks along the side, then the eye, so each fish shows its own colours.
void DrawFishMarks(TCanvas& canvas, const TFish& fish) {
    // Runs after the body and paints over it. The pen takes the marks' colour too, so the spots
    // have no black rim.
    const int midY = PictureHeight / 2;
    canvas.Brush()->SetColor(fish.Marks);
    canvas.Pen()->SetColor(fish.Marks);
    for (int i = 0; i < 3; ++i) {
        // Spots start at 45, 65 and 85 and are 10 wide, so they cover 45 to 95 at most, which lies
        // within each of the four outlines.
        const int x = 45 + i * 20;
        canvas.Ellipse(x, midY - 6, x + 10, midY + 6);
    }
    // In the other builds the head is near the left edge, while the winged fish has its eye
    // further in, at (60, 40). There it overlaps the second spot, which spans 65 to 75, so the eye
    // has to be drawn after the marks.
    const int eyeX = fish.Build == fbWinged ? 60 : 26;
    const int eyeY = fish.Build == fbWinged ? midY - 10 : midY - 8;
    canvas.Brush()->SetColor(clWhite);
    canvas.Pen()->SetColor(clBlack);
    canvas.Ellipse(eyeX, eyeY, eyeX + 11, eyeY + 11);
    canvas.Brush()->SetColor(clBlack);
    // The pupil is 5 pixels wide inside an eye of 11, so an offset of 3 on each side centres it.
    canvas.Ellipse(eyeX + 3, eyeY + 3, eyeX + 8, eyeY + 8);
}

// The fish drawn on water blue.
void WriteFishPicture(const TFish& fish, TBlobField& field) {
    // The bitmap lives only for this call; its picture must be in the field by the time
    // StorePictureInField returns.
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(PictureWidth, PictureHeight);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush()->SetColor(RGB(200, 225, 245));
    // Paints the whole area first, so the picture does not depend on what a new bitmap holds.
    canvas.FillRect({0, 0, PictureWidth, PictureHeight});
    DrawFishBody(canvas, fish);
    DrawFishMarks(canvas, fish);
    // The field must belong to a record that is being edited, which is why the caller appends
    // first and posts after.
    StorePictureInField(bitmap, field);
}

}  // namespace

// The table is made and filled in one go. If a step fails midway the exception leaves this
// function with the table created and the records posted so far in it, as nothing here removes
// them; a second try in the same folder then finds the table there.
void WriteBiolifeTable(const String& folder) {
    // A local table without an owner: it is destroyed when the function ends, by an exception as
    // well.
    TTable table(nullptr);
    table.SetDatabaseName(folder);
    table.SetTableName(BiolifeTableName);
    // Fields and indexes are defined before CreateTable, which builds the table from them. The
    // field names used in the loop must match those defined here.
    DefineBiolifeFields(table.FieldDefs(), table.IndexDefs());
    table.CreateTable();
    table.Open();
    // Looked up once and used for all records, as the field object belongs to the open table and
    // not to one record. The cast is unchecked, so "Graphic" must be defined as a blob field.
    auto& graphic = static_cast<TBlobField&>(*table.FieldByName("Graphic"));
    for (const TFish& fish : Fishes) {
        // Opens a new record for the setters below; nothing set here is stored in the table until
        // Post at the end of the round.
        table.Append();
        table.FieldByName("Species No")->SetAsFloat(fish.SpeciesNo);
        table.FieldByName("Category")->SetAsString(fish.Category);
        table.FieldByName("Common_Name")->SetAsString(fish.CommonName);
        table.FieldByName("Species Name")->SetAsString(fish.SpeciesName);
        table.FieldByName("Length (cm)")->SetAsFloat(fish.LengthCm);
        // Derived by the same function as the figure in the notes, so the column and the text
        // cannot drift apart.
        table.FieldByName("Length_In")->SetAsFloat(ToInches(fish.LengthCm));
        table.FieldByName("Notes")->SetAsString(FishNotes(fish));
        WriteFishPicture(fish, graphic);
        table.Post();
    }
}
