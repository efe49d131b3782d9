/*
 * Exercises a tree of named values, reached by slash or backslash paths, along two routes: typed
 * reads and writes through a package, and byte streams built by hand that are loaded, compared and
 * saved again. One fixture supplies a package, its owner and the message texts, so that error
 * tests can compare whole strings. A second fixture adds a folder on disk for the deferred load.
 * The application source and the exception handler are shared by the whole process, so whichever
 * fixture or test sets one relies on a destructor to clear it before the objects it refers to are
 * gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/runtime/application_errors.h"
#include "lib/foundation/runtime/numbered_texts.h"
#include "package_test_base.h"
#include "platform/controls/core/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/streams.h"
#include "platform/windows/headless_backend.h"
#include "tests/lib/foundation/packages/package_body_bytes.h"

namespace {

// The four reserved Integers at MaxInt and the fifth at 0.
const TBytes UnreadReserved{0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x04,
                            0xFF, 0xFF, 0xFF, 0x7F, 0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x02, 0x00};

// Errors carry a name in front: path and package-name errors show the package's own name,
// "(Vars1)", while file errors show its owner's, "(Form1)". Both names must therefore be set
// before a test compares a message.
class VarsTest : public PackageTestBase {
protected:
    VarsTest() {
        FOwner.SetName("Form1");
        FVars.SetName("Vars1");
        // The raised text is the name in parentheses, the message and one more full stop: number
        // 29 comes out as "(Vars1) Not modified Patch. (PkgVars).". The %s takes the path or the
        // file name.
        UseSystemMessages({{29, "Not modified Patch. (PkgVars)"},
                           {30, "Patch '%s' incorrect. (PkgVars)"},
                           {31, "File Id '%s' incorrect. (PkgVars)"},
                           {32, "File version '%s' incorrect. (PkgVars)"},
                           {67, "Package name incorrect"}});
    }
    // A source set by a test refers to members of the fixture. The body of a destructor runs
    // before the members are destroyed, so the source is dropped while they still exist.
    ~VarsTest() override { SetAppVarsSource(nullptr); }

    // The names of a chain, in order.
    static std::vector<String> Names(const TQzPkgVarsItem* first) {
        // Follows Next() only, so children are left out; a null first item gives an empty list.
        std::vector<String> names;
        for (const TQzPkgVarsItem* item = first; item; item = item->Next()) names.push_back(item->Name());
        return names;
    }

    // Must stay declared before FVars: members are built in order and destroyed in reverse, so the
    // owner exists for the package's whole life.
    TComponent FOwner{nullptr};
    TQzPkgVars FVars{&FOwner};
};

// Exactly one separator at the end is dropped, so "a/b/" gives two elements but "a//" still gives
// "a" and an empty one. A leading or doubled separator also leaves an empty element, and blanks
// around a name are kept. Refusing such elements is left to the methods that write.
TEST(VarsPath, SplitsAtBothSeparatorsAndIgnoresOneAtTheEnd) {
    const struct {
        const char* path;
        std::vector<String> elements;
    } cases[] = {
        {"a/b", {"a", "b"}}, {"A\\B", {"A", "B"}}, {"a/b/", {"a", "b"}},        {"a//b", {"a", "", "b"}},
        {"/a", {"", "a"}},   {"a//", {"a", ""}},   {" a / b ", {" a ", " b "}}, {"a", {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitVarsPath(c.path), c.elements) << c.path;
}

TEST_F(VarsTest, APathMakesFoldersOnTheWayAndIsFoundWithEitherSeparatorAndAnyCase) {
    FVars.WriteInteger("a/b", 5);
    const TQzPkgVarsItem* a = FVars.First();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "a");
    EXPECT_EQ(a->ValueType(), pvtFolder);
    ASSERT_NE(a->FirstChild(), nullptr);
    EXPECT_EQ(a->FirstChild()->Name(), "b");
    EXPECT_EQ(a->FirstChild()->Parent(), a);
    EXPECT_EQ(a->FirstChild()->ValueType(), pvtInteger);
    // The node holds an Integer, so this also converts; the default "none" would show that the
    // look-up had failed.
    EXPECT_EQ(FVars.ReadString("A\\B", "none"), "5");
    EXPECT_EQ(FVars.ReadInteger("a/b/", 0), 5);
    EXPECT_EQ(FVars.FindPath("a/B"), a->FirstChild());
    EXPECT_EQ(FVars.ReadInteger("a/c", -1), -1);
    // A path starts at the top level: the "b" inside "a" is not found by its bare name.
    EXPECT_EQ(FVars.ReadString("b", "none"), "none");
}

// The writes come out of order on purpose. The order ignores case: "a", "b", "M", "Z", where a
// comparison by bytes would put "M" and "Z" first.
TEST_F(VarsTest, SiblingsMadeThroughPathsAreKeptInOrderOfTheirNames) {
    FVars.WriteInteger("m", 1);
    FVars.WriteInteger("c", 2);
    FVars.WriteInteger("x", 3);
    FVars.WriteInteger("folder/M", 1);
    FVars.WriteInteger("folder/b", 2);
    FVars.WriteInteger("folder/Z", 3);
    FVars.WriteInteger("folder/a", 4);
    EXPECT_EQ(Names(FVars.First()), (std::vector<String>{"c", "folder", "m", "x"}));
    EXPECT_EQ(Names(FVars.FindPath("folder")->FirstChild()), (std::vector<String>{"a", "b", "M", "Z"}));
    // Writing an existing name again adds nothing.
    FVars.WriteInteger("M", 7);
    // The node keeps the spelling it was made with: writing "M" changes the value of "m" but not
    // its name.
    EXPECT_EQ(Names(FVars.First()), (std::vector<String>{"c", "folder", "m", "x"}));
    EXPECT_EQ(FVars.ReadInteger("m", 0), 7);
}

TEST_F(VarsTest, ALeafOnTheWayBecomesAFolderAndAFolderGivenAValueLosesItsChildren) {
    FVars.WriteInteger("a/b", 5);
    // The Integer "b" has to become a folder to hold "c". Its 5 is lost in the change, which is
    // why AsInteger gives 0 below.
    FVars.WriteInteger("a/b/c", 6);
    const TQzPkgVarsItem* b = FVars.FindPath("a/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ValueType(), pvtFolder);
    EXPECT_EQ(b->AsInteger(), 0);
    EXPECT_EQ(FVars.ReadInteger("a/b/c", 0), 6);

    // Giving the folder a value frees everything under it, so the pointer b must not be used from
    // here on; the checks below look nodes up again.
    FVars.WriteInteger("a", 9);
    const TQzPkgVarsItem* a = FVars.FindPath("a");
    EXPECT_EQ(a->ValueType(), pvtInteger);
    EXPECT_EQ(a->FirstChild(), nullptr);
    EXPECT_EQ(FVars.FindPath("a/b"), nullptr);
    EXPECT_EQ(FVars.ReadInteger("a", 0), 9);
}

TEST_F(VarsTest, ValuesConvertToTheTypeAsked) {
    FVars.WriteBool("bool/true", true);
    FVars.WriteBool("bool/false", false);
    FVars.WriteInteger("int/minus", -1);
    FVars.WriteInteger("int/seven", 7);
    FVars.WriteFloat("float/up", 2.9L);
    FVars.WriteFloat("float/down", -2.9L);
    FVars.WriteString("text/TRUE", "TRUE");
    FVars.WriteString("text/yes", "yes");
    FVars.WriteString("text/number", "12");
    FVars.WriteString("text/real", "2.5");
    FVars.WriteString("text/empty", "");

    // A float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Negative numbers read as
    // False, both -1 and -2.9, while 7 and 2.9 read as True. The text "12" reads as False even
    // though its Integer is 12. A folder gives the empty value of each type, not the caller's
    // default, because the node does exist.
    const struct {
        const char* path;
        bool asBool;
        Integer asInteger;
        Extended asFloat;
        const char* asString;
    } cases[] = {
        {"bool/true", true, 1, 1.0L, "True"},
        {"bool/false", false, 0, 0.0L, "False"},
        {"int/minus", false, -1, -1.0L, "-1"},
        {"int/seven", true, 7, 7.0L, "7"},
        {"float/up", true, 2, 2.9L, "2.9"},
        {"float/down", false, -2, -2.9L, "-2.9"},
        {"text/number", false, 12, 12.0L, "12"},
        {"text/real", false, 0, 2.5L, "2.5"},  // its Integer raises (below)
        {"bool", false, 0, 0.0L, ""},          // a Folder
    };
    for (const auto& c : cases) {
        // Each default differs from the expected value, here by negation, so a read that wrongly
        // fell back to its default would fail the check.
        EXPECT_EQ(FVars.ReadBool(c.path, !c.asBool), c.asBool) << c.path;
        if (String(c.path) != "text/real") {
            EXPECT_EQ(FVars.ReadInteger(c.path, 99), c.asInteger) << c.path;
        }
        EXPECT_EQ(FVars.ReadFloat(c.path, 99), c.asFloat) << c.path;
        EXPECT_EQ(FVars.ReadString(c.path, "default"), c.asString) << c.path;
    }
    EXPECT_TRUE(FVars.ReadBool("text/TRUE", false));
    EXPECT_FALSE(FVars.ReadBool("text/yes", true));
    // The default covers only a missing path. A text that is present but cannot be converted
    // raises: "2.5" is not cut to 2, and an empty text is not taken as 0.
    EXPECT_THROW(FVars.ReadInteger("text/real", 0), EConvertError);
    EXPECT_THROW(FVars.ReadInteger("text/yes", 0), EConvertError);
    EXPECT_THROW(FVars.ReadFloat("text/empty", 0), EConvertError);
}

TEST_F(VarsTest, AFloatBeyondTheIntegerRangeRaisesRatherThanWrapping) {
    FVars.WriteFloat("big", 3e9L);
    // The range is checked after the fraction is cut off: -2147483648.5 becomes -2147483648, the
    // lowest Integer, and passes. The other value, 3000000000, is above 2147483647 and raises.
    FVars.WriteFloat("small", -2147483648.5L);
    EXPECT_THROW(FVars.ReadInteger("big", 0), ERangeError);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(FVars.ReadInteger("small", 0), -2147483647 - 1);
}

// The setters are called on the node itself here, not through a path. They replace the type along
// with the value, so the folder first loses its child "b", then goes from String to Float.
// ClearValue then leaves a node that reads as 0 instead of 1.25.
TEST_F(VarsTest, ASetterMakesAFolderALeafOfItsType) {
    FVars.WriteString("a/b", "x");
    TQzPkgVarsItem* a = FVars.FindPath("a");
    a->SetAsString("text");
    EXPECT_EQ(a->ValueType(), pvtString);
    EXPECT_EQ(a->FirstChild(), nullptr);
    a->SetAsFloat(1.25L);
    EXPECT_EQ(a->AsString(), "1.25");
    a->ClearValue();
    EXPECT_EQ(a->AsFloat(), 0);
}

// Two kinds of bad path are told apart. A blank path raises in reads, look-ups and deletions as
// well as in writes. A path with a blank element inside raises only when written; looking it up
// just finds nothing.
TEST_F(VarsTest, BadPathsRaiseThePackagesMessagesAndCreateNothing) {
    EXPECT_EQ(RaisedText([&] { FVars.FindPath("  "); }), "(Vars1) Not modified Patch. (PkgVars).");
    EXPECT_EQ(RaisedText([&] { FVars.WriteInteger("", 1); }), "(Vars1) Not modified Patch. (PkgVars).");
    EXPECT_EQ(RaisedText([&] { FVars.ReadInteger("", 1); }), "(Vars1) Not modified Patch. (PkgVars).");
    EXPECT_EQ(RaisedText([&] { FVars.DeletePath(""); }), "(Vars1) Not modified Patch. (PkgVars).");
    for (const char* path : {"a//b", "/a", "a/ /b", "a//"}) {
        EXPECT_EQ(RaisedText([&] { FVars.WriteInteger(path, 1); }),
                  "(Vars1) Patch '" + String(path) + "' incorrect. (PkgVars).");
        // For "a//b" the first element is good, so an empty package shows that the path is refused
        // before the folder "a" is made.
        EXPECT_EQ(FVars.First(), nullptr) << path;
        EXPECT_EQ(FVars.FindPath(path), nullptr) << path;
    }
}

// "b" stands between "a" and "c", so its removal has to link "a" to "c"; after that "c" is removed
// from the end. A path that leads nowhere is ignored without an error.
TEST_F(VarsTest, DeletePathRemovesTheNodeWithItsChildrenAndKeepsTheChain) {
    FVars.WriteInteger("a", 1);
    FVars.WriteInteger("b/c/d", 2);
    FVars.WriteInteger("c", 3);
    Integer changes = 0;
    FVars.OnChange = [&](TObject*) { ++changes; };
    FVars.DeletePath("B");
    // Only that a notice came is checked, not how many: one deletion may report more than one
    // change.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(Names(FVars.First()), (std::vector<String>{"a", "c"}));
    EXPECT_EQ(FVars.FindPath("b/c"), nullptr);
    FVars.DeletePath("c");
    FVars.DeletePath("missing/path");
    EXPECT_EQ(Names(FVars.First()), (std::vector<String>{"a"}));
    FVars.Clear();
    EXPECT_EQ(FVars.First(), nullptr);
}

TEST_F(VarsTest, EveryChangeMarksThePackageModified) {
    // The steps run in this order and build on each other: the second needs the node made by the
    // first, or FindPath would return null. It also shows that a change made on a node reaches its
    // package.
    const std::vector<std::function<void()>> changes = {
        [&] { FVars.WriteInteger("a/b", 1); },
        [&] { FVars.FindPath("a/b")->SetAsString("x"); },
        [&] { FVars.DeletePath("a/b"); },
        [&] { FVars.Clear(); },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // Cleared before every step, otherwise the flag left by the previous one would hide a step
        // that does not set it.
        FVars.SetModified(false);
        changes[i]();
        EXPECT_TRUE(FVars.Modified()) << i;
    }
}

// The whole file: each expected byte says what it is.
TEST_F(VarsTest, TheFileIsWrittenByteForByte) {
    FVars.SetDescription("D");
    FVars.WriteInteger("a/b", 5);
    FVars.WriteBool("a/c", true);
    FVars.WriteFloat("f", 1.5L);
    FVars.WriteString("s", "x");
    // A node is its marker, name and type, then its value or, after marker 2, the list of its
    // children; a 0 marker ends each list. The children of "a" thus stand complete before "f"
    // begins. The extended value is stored low byte first: mantissa C000000000000000 is binary 1.1
    // and exponent 3FFF is a power of zero, which gives 1.5.
    const TBytes expected = Header("QzPkgVars", 4) + Str("D") + TBytes{0x02, 0x02} + Str("a") +
                            TBytes{0x02, 0x04} +                                                // a: marker 2, Folder
                            TBytes{0x02, 0x01} + Str("b") + TBytes{0x02, 0x01, 0x02, 0x05} +    //   b: Integer 5
                            TBytes{0x02, 0x01} + Str("c") + TBytes{0x02, 0x00, 0x09} +          //   c: Boolean True
                            TBytes{0x02, 0x00} +                                                //   end of a's list
                            TBytes{0x02, 0x01} + Str("f") + TBytes{0x02, 0x02} +                // f: Float
                            TBytes{0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F} +               //   1.5 extended
                            TBytes{0x02, 0x01} + Str("s") + TBytes{0x02, 0x03} + Str("x") +     // s: String "x"
                            TBytes{0x02, 0x00} +                                                // end of the top level
                            TBytes{0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x04, 0xFF, 0xFF, 0xFF, 0x7F,  // four reserved MaxInt
                                   0x04, 0xFF, 0xFF, 0xFF, 0x7F, 0x04, 0xFF, 0xFF, 0xFF, 0x7F} +
                            TBytes{0x02, 0x00};  // the fifth, 0
    EXPECT_EQ(Written(FVars), expected);

    TQzPkgVars copy(&FOwner);
    Read(copy, expected);
    EXPECT_EQ(copy.Description(), "D");
    EXPECT_EQ(Written(copy), expected);
    EXPECT_EQ(copy.ReadFloat("f", 0), 1.5L);
    // Parents and the owning package are not stored in the file, so loading has to set these links
    // itself.
    EXPECT_EQ(copy.FindPath("a/c")->Parent(), copy.FindPath("a"));
    EXPECT_EQ(copy.FindPath("a")->Package(), &copy);
}

TEST_F(VarsTest, AVersion2FileHasNoReservedIntegersAndIsWrittenBackAsVersion4) {
    // The file stops right after the marker that ends the list. The tag is in lower case, which
    // loading accepts and saving replaces with the usual spelling.
    const TBytes version2 = Header("qzpkgvars", 2) + Str("old") + TBytes{0x02, 0x01} + Str("n") +
                            TBytes{0x02, 0x01, 0x02, 0x07} + TBytes{0x02, 0x00};
    Read(FVars, version2);
    EXPECT_EQ(FVars.ReadInteger("n", 0), 7);
    // What a file does not bring takes the default: MaxInt for the first four and 0 for the fifth.
    EXPECT_EQ(FVars.Reserved(), (std::array<Integer, 4>{2147483647, 2147483647, 2147483647, 2147483647}));
    EXPECT_EQ(FVars.Reserved5(), 0);
    const TBytes written = Written(FVars);
    // The header takes 34 bytes in both versions. What follows must equal the old body byte for
    // byte, with the five reserved Integers added at the end.
    EXPECT_EQ(TBytes(written.begin(), written.begin() + 34), Header("QzPkgVars", 4));
    EXPECT_EQ(TBytes(written.begin() + 34, written.end()),
              TBytes(version2.begin() + 34, version2.end()) + UnreadReserved);
}

TEST_F(VarsTest, ReservedIntegersOfAFileAreWrittenBackUnchanged) {
    // Five different values show that none is swapped or replaced by a default. Small numbers take
    // two bytes here instead of the five of MaxInt, and saving must choose the same short form.
    const TBytes file = Header("QzPkgVars", 4) + Str("") + TBytes{0x02, 0x00} +
                        TBytes{0x02, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02, 0x04} + TBytes{0x02, 0x05};
    Read(FVars, file);
    EXPECT_EQ(FVars.Reserved(), (std::array<Integer, 4>{1, 2, 3, 4}));
    EXPECT_EQ(FVars.Reserved5(), 5);
    EXPECT_EQ(Written(FVars), file);
}

// Loading does not sort the chain. A look-up relies on ascending names, so the search for "c"
// meets "m" first, takes it as past the place and gives up, though "c" is the next node.
TEST_F(VarsTest, AChainFromAFileKeepsItsOrderAndALookUpStopsAtTheFirstGreaterName) {
    const TBytes file = Header("QzPkgVars", 4) + Str("") + TBytes{0x02, 0x01} + Str("m") +
                        TBytes{0x02, 0x01, 0x02, 0x01} + TBytes{0x02, 0x01} + Str("c") +
                        TBytes{0x02, 0x01, 0x02, 0x02} + TBytes{0x02, 0x00} + UnreadReserved;
    Read(FVars, file);
    EXPECT_EQ(Names(FVars.First()), (std::vector<String>{"m", "c"}));
    EXPECT_EQ(FVars.ReadInteger("m", 0), 1);
    EXPECT_EQ(FVars.FindPath("c"), nullptr);
}

TEST_F(VarsTest, AnUnknownTypeIsKeptWithoutAValueAndAnyOtherMarkerIsANodeAlone) {
    // After a type it does not know, loading expects no value: the byte after type 9 is already
    // the marker of "b". Type 255 needs the two-byte form, as FF in the one-byte form means -1.
    // The names ascend, so look-ups reach all of them.
    const TBytes nodes = TBytes{0x02, 0x07} + Str("a") + TBytes{0x02, 0x09} +  // marker 7, type 9
                         TBytes{0x02, 0x01} + Str("b") + TBytes{0x02, 0x03} + Str("v") + TBytes{0x02, 0x02} + Str("c") +
                         TBytes{0x03, 0xFF, 0x00} +  // type 255, with a child
                         TBytes{0x02, 0x01} + Str("d") + TBytes{0x02, 0x01, 0x02, 0x05} + TBytes{0x02, 0x00} +
                         TBytes{0x02, 0x00};
    Read(FVars, Header("QzPkgVars", 4) + Str("") + nodes + UnreadReserved);
    const TQzPkgVarsItem* odd = FVars.FindPath("a");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(int{odd->ValueType()}, 9);
    EXPECT_EQ(odd->FirstChild(), nullptr);
    EXPECT_EQ(odd->AsString(), "");
    EXPECT_EQ(odd->AsInteger(), 0);
    EXPECT_EQ(FVars.ReadString("b", ""), "v");
    EXPECT_EQ(FVars.ReadInteger("c/d", 0), 5);
    // Saved back, only the odd marker becomes the plain 1 of a node alone.
    TBytes saved = nodes;
    // Index 0 is the byte that announces a one-byte Integer and index 1 is the marker itself,
    // changed from 7 to 1. The unknown types 9 and 255 are saved as they came.
    saved[1] = 0x01;
    EXPECT_EQ(Written(FVars), Header("QzPkgVars", 4) + Str("") + saved + UnreadReserved);
}

TEST_F(VarsTest, ADamagedFileRaisesThePackagesErrorAndLeavesThePackageAsItWas) {
    FVars.SetDescription("kept");
    FVars.WriteInteger("keep/me", 1);
    // The bytes of the untouched package, which every failed load below is compared with.
    TBytes good = Written(FVars);
    TBytes badVersion = Header("QzPkgVars", 5) + TBytes(good.begin() + 34, good.end());
    // Cuts the fifth reserved Integer and three bytes of the fourth. The tree is complete at this
    // point, yet the load must still be refused as a whole.
    TBytes truncated(good.begin(), good.end() - 5);
    // The marker promises a list of children, but the file ends before the first of them.
    TBytes noEnd = Header("QzPkgVars", 4) + Str("new") + TBytes{0x02, 0x02} + Str("x") + TBytes{0x02, 0x04};
    TBytes wrongKind = Header("QzPkgVars", 4) + Str("new") + TBytes{0x02, 0x01} + Str("x") + TBytes{0x02, 0x01} +
                       Str("not an integer") + TBytes{0x02, 0x00};
    // Claims a length of 2147483647 with no bytes behind it.
    TBytes hugeString = Header("QzPkgVars", 4) + Str("new") + TBytes{0x02, 0x01, 0x0C, 0xFF, 0xFF, 0xFF, 0x7F};
    // Most of these files carry the description "new" ahead of the fault, so a load that stored
    // values as it read them would be noticed. The file name is empty in the messages because the
    // bytes come from a stream. In the last two cases the type is -1 and 256; cut to a byte, 256
    // would pass for 0, the type of a Boolean.
    const struct {
        const char* what;
        TBytes bytes;
        const char* message;
    } cases[] = {
        {"other tag", Header("QzPkgSetup", 4) + Str(""), "(Form1) File Id '' incorrect. (PkgVars)."},
        {"newer version", badVersion, "(Form1) File version '' incorrect. (PkgVars)."},
        {"truncated", truncated, "(Form1) File Id '' incorrect. (PkgVars)."},
        {"list never ended", noEnd, "(Form1) File Id '' incorrect. (PkgVars)."},
        {"value of another kind", wrongKind, "(Form1) File Id '' incorrect. (PkgVars)."},
        {"string longer than the file", hugeString, "(Form1) File Id '' incorrect. (PkgVars)."},
        {"empty", TBytes{}, "(Form1) File Id '' incorrect. (PkgVars)."},
        {"negative type",
         Header("QzPkgVars", 4) + Str("new") + TBytes{0x02, 0x01} + Str("x") + TBytes{0x02, 0xFF, 0x02, 0x00},
         "(Form1) File Id '' incorrect. (PkgVars)."},
        {"type beyond a byte",
         Header("QzPkgVars", 4) + Str("new") + TBytes{0x02, 0x01} + Str("x") + TBytes{0x03, 0x00, 0x01, 0x02, 0x00},
         "(Form1) File Id '' incorrect. (PkgVars)."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedText([&] { Read(FVars, c.bytes); }), c.message) << c.what;
        EXPECT_EQ(FVars.Description(), "kept") << c.what;
        EXPECT_EQ(FVars.ReadInteger("keep/me", 0), 1) << c.what;
        EXPECT_EQ(Written(FVars), good) << c.what;
    }
}

TEST_F(VarsTest, ADeeplyNestedFileReadsWritesAndFreesWithoutExhaustingTheStack) {
    // Deep enough that one nested call per level could use up the stack, so loading, saving and
    // freeing have to manage without it.
    constexpr int depth = 200000;
    TBytes file = Header("QzPkgVars", 4) + Str("");
    // Each level takes nine bytes: seven to open the node and two to end a list. The 64 leave room
    // for the reserved Integers.
    file.reserve(file.size() + depth * 9 + 64);
    for (int i = 0; i < depth; ++i) {
        const Byte marker = i + 1 < depth ? 0x02 : 0x01;  // the innermost node has no children
        for (const Byte b : {Byte{0x02}, marker, Byte{0x06}, Byte{0x01}, Byte{'n'}, Byte{0x02}, Byte{0x04}})
            file.push_back(b);
    }
    // One end for each of the 199999 lists of children and one for the top level make 200000, the
    // same number as the depth.
    for (int i = 0; i < depth; ++i) {
        file.push_back(0x02);
        file.push_back(0x00);
    }
    for (const Byte b : UnreadReserved) file.push_back(b);
    {
        // Has a block of its own so that freeing the whole chain is part of the test.
        TQzPkgVars deep(nullptr);
        Read(deep, file);
        EXPECT_EQ(Written(deep), file);
        EXPECT_NE(deep.FindPath("n/n/n/n"), nullptr);
    }
    TQzPkgVars wide(nullptr);
    // Counting from 100000 gives all names the same length, so their text order is their number
    // order and each new node goes to the end of a long chain.
    for (int i = 0; i < 1000; ++i) wide.WriteInteger("n" + std::to_string(100000 + i), i);
    EXPECT_EQ(wide.ReadInteger("n100999", 0), 999);
}

TEST_F(VarsTest, ReservedNamesAreRefusedOutsideLoading) {
    // Must come before the form is created, so that the form needs no real window system.
    UseHeadlessBackend();
    TForm* form = CreateNewForm<TForm>(nullptr);
    {
        TQzPkgVars onForm(form);
        onForm.SetName("FormVars");
        // On a form both reserved names are refused in any case, and the name stays empty. Between
        // BeginUpdate and EndUpdate the same name is accepted.
        EXPECT_EQ(RaisedText([&] { onForm.SetPkgName("system"); }), "(FormVars) Package name incorrect.");
        EXPECT_EQ(RaisedText([&] { onForm.SetPkgName("user"); }), "(FormVars) Package name incorrect.");
        EXPECT_EQ(onForm.PkgName(), "");
        onForm.BeginUpdate();
        onForm.SetPkgName("User");
        onForm.EndUpdate();
        EXPECT_EQ(onForm.PkgName(), "User");
    }
    // The block above has ended, so the package on the stack is gone before its owner is deleted.
    delete form;
    // The owner here is no form: "User" is still refused, but "System" is accepted.
    EXPECT_EQ(RaisedText([&] { FVars.SetPkgName("USER"); }), "(Vars1) Package name incorrect.");
    FVars.SetPkgName("System");
    EXPECT_EQ(FVars.PkgName(), "System");
}

TEST_F(VarsTest, PackagesAreFoundByNameAndTheOneFoundMovesToTheFront) {
    TQzPkgVars first(&FOwner);
    TQzPkgVars second(&FOwner);
    first.SetPkgName("Settings");
    second.SetPkgName("Other");
    // A look-up changes the shared list: it moves the package it finds to the front, so the order
    // of these calls matters to the checks after them.
    EXPECT_EQ(FindVarsPackage("OTHER"), &second);
    EXPECT_EQ(VarsPackages().front(), &second);
    EXPECT_EQ(FindVarsPackage("settings"), &first);
    EXPECT_EQ(VarsPackages().front(), &first);
    EXPECT_EQ(FindVarsPackage("System"), nullptr);
    // FVars is alive and has no package name, yet a blank name does not match it.
    EXPECT_EQ(FindVarsPackage("  "), nullptr);
    EXPECT_EQ(FindVarsPackage("missing"), nullptr);
    // Renaming moves a package to the end.
    first.SetPkgName("Renamed");
    EXPECT_EQ(VarsPackages().back(), &first);

    SetPkgVarInteger("Other", "a/b", 3);
    SetPkgVarString("Other", "s", "text");
    SetPkgVarBool("Other", "flag", true);
    // Writing to a package that does not exist is ignored without an error, and reading from it
    // gives the default, as the -5 below shows.
    SetPkgVarInteger("missing", "a", 1);
    EXPECT_EQ(second.ReadInteger("a/b", 0), 3);
    EXPECT_EQ(GetPkgVarInteger("other", "A/B", 0), 3);
    EXPECT_EQ(GetPkgVarString("Other", "flag", ""), "True");
    EXPECT_TRUE(GetPkgVarBool("Other", "flag", false));
    EXPECT_EQ(GetPkgVarString("Other", "nothing", "default"), "default");
    EXPECT_EQ(GetPkgVarInteger("missing", "a", -5), -5);
    DeletePkgVar("Other", "a");
    EXPECT_EQ(second.FindPath("a"), nullptr);
}

TEST_F(VarsTest, UserIsTheActiveApplicationsPackage) {
    EXPECT_EQ(FindVarsPackage("User"), nullptr);
    // FVars has no package name in this test, so "User" can reach it only through the source. The
    // text "10" written that way is then read back as an Integer.
    SetAppVarsSource([&] { return std::optional<TQzAppVarsSettings>(TQzAppVarsSettings{&FVars, true, ""}); });
    EXPECT_EQ(FindVarsPackage("user"), &FVars);
    SetPkgVarString("User", "Forms/Main/Left", "10");
    EXPECT_EQ(FVars.ReadInteger("forms/main/left", 0), 10);
}

// The source gives no package, only the flag and the folder. It captures the fixture and builds
// its settings at each call, so a test can change FRegister later and the next load sees it.
class VarsFileTest : public VarsTest {
protected:
    VarsFileTest() {
        const char* output = std::getenv("QZ_TEST_OUTPUT");
        // The name of the running test is part of the folder, which keeps the files of different
        // tests apart.
        FFolder =
            IncludeTrailingPathDelimiter(output ? String(output) : std::filesystem::temp_directory_path().string()) +
            "vars_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ForceDirectories(FFolder);
        SetAppVarsSource([this] {
            return std::optional<TQzAppVarsSettings>(TQzAppVarsSettings{nullptr, FRegister, FFolder});
        });
    }
    ~VarsFileTest() override {
        // The handler set by a test refers to a local list that no longer exists by now, so it is
        // removed first. The file is deleted before the folder because only an empty folder can be
        // removed.
        SetApplicationExceptionHandler(nullptr);
        DeleteFile(FFolder + "Saved.pva");
        RemoveDir(FFolder);
    }

    String FFolder;
    bool FRegister = true;
};

TEST_F(VarsFileTest, TheFolderIsTheApplicationsVariablesPath) {
    EXPECT_EQ(FVars.GetPath(), FFolder);
    EXPECT_EQ(FVars.GetFullFileName("Saved"), FFolder + "Saved.pva");
    // Without a source the path falls back to the folder of the running program.
    SetAppVarsSource(nullptr);
    EXPECT_EQ(FVars.GetPath(), ExtractFilePath(ParamStr(0)));
}

TEST_F(VarsFileTest, TheDeferredLoadReadsTheFileOnlyWhenTheApplicationKeepsVariablesInFiles) {
    FVars.WriteInteger("Forms/Main/Left", 42);
    FVars.SaveToFile(FFolder + "Saved.pva");

    TQzPkgVars loaded(&FOwner);
    // Setting the mode and the file name reads nothing yet. The first LoadInitial is skipped
    // because the flag is off, and the second, with the same settings, reads the file.
    loaded.SetInitMode(rimFILE);
    loaded.BeginUpdate();
    loaded.SetFileName("Saved");
    loaded.EndUpdate();
    FRegister = false;
    loaded.LoadInitial();
    EXPECT_EQ(loaded.First(), nullptr);
    FRegister = true;
    loaded.LoadInitial();
    EXPECT_EQ(loaded.ReadInteger("forms/main/left", 0), 42);
    // Values that come from the file do not count as a change.
    EXPECT_FALSE(loaded.Modified());

    // A file that does not exist is no error here: the package stays empty and unmodified.
    TQzPkgVars missing(&FOwner);
    missing.SetInitMode(rimFILE);
    missing.BeginUpdate();
    missing.SetFileName("NeverSaved");
    missing.EndUpdate();
    missing.LoadInitial();
    EXPECT_EQ(missing.First(), nullptr);
    EXPECT_FALSE(missing.Modified());
}

TEST_F(VarsFileTest, ADamagedFileInTheDeferredLoadIsReportedAndChangesNothing) {
    {
        TMemoryStream damaged;
        // The bytes end after the name "x", where its type should follow.
        const TBytes bytes = Header("QzPkgVars", 4) + Str("new") + TBytes{0x02, 0x01} + Str("x");
        damaged.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
        damaged.SaveToFile(FFolder + "Saved.pva");
    }
    std::vector<String> reported;
    // The deferred load does not let the exception out; it hands it to this handler. The message
    // names the file without its folder.
    SetApplicationExceptionHandler([&](TObject*, const Exception& e) { reported.push_back(e.Message()); });
    TQzPkgVars loaded(&FOwner);
    loaded.WriteInteger("kept", 1);
    loaded.SetInitMode(rimFILE);
    loaded.BeginUpdate();
    loaded.SetFileName("Saved");
    loaded.EndUpdate();
    loaded.LoadInitial();
    EXPECT_EQ(reported, (std::vector<String>{"(Form1) File Id 'Saved.pva' incorrect. (PkgVars)."}));
    EXPECT_EQ(loaded.ReadInteger("kept", 0), 1);
    EXPECT_EQ(loaded.FindPath("x"), nullptr);
    // The write of "kept" had marked the package modified. The mark is gone after these steps even
    // though the load failed.
    EXPECT_FALSE(loaded.Modified());
}

}  // namespace
