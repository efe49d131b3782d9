/*
 * Checks the tables that let code list, read and write the properties of an object by name at run
 * time. The QZ_PUBLISHED blocks fill these tables, and a small chain of classes from TComponent
 * through TPropBase to TPropThing shows how a child's entries combine with those of its parents.
 * GetPropInfo finds an entry by class or by object; the entry is not tied to one instance, so the
 * object is passed again with each read or write. TPropHost publishes methods that an event can be
 * bound to by name. The last tests cover the names of enumeration values, sets and integer
 * constants.
 */
#include <gtest/gtest.h>

#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"

namespace {

enum TPropShape { psNone, psCircle, psSquare };
QZ_ENUM_NAMES(TPropShape, psNone, psCircle, psSquare)

// Values need not start at zero nor follow each other.
enum TPropLevel { plLow = 2, plHigh = 7 };
QZ_ENUM_NAMES(TPropLevel, plLow, plHigh)

enum TPropFlag { pfA, pfB, pfC, pfD };
QZ_ENUM_NAMES(TPropFlag, pfA, pfB, pfC, pfD)
using TPropFlags = TSet<TPropFlag>;

class TPropFont : public TPersistent {
    QZ_OBJECT(TPropFont, TPersistent)
public:
    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }

private:
    String FName = "Arial";
};
// Inside these blocks T is the class named first.
QZ_PUBLISHED(TPropFont, TPersistent) { prop("Name", &T::Name, &T::SetName).def("Arial"); }

class TPropBase : public TComponent {
    QZ_OBJECT(TPropBase, TComponent)
public:
    using TComponent::TComponent;
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { FWidth = value; }
    TPropShape Shape() const { return FShape; }
    void SetShape(TPropShape value) { FShape = value; }

private:
    Integer FWidth = 10;
    TPropShape FShape = psNone;
};
QZ_PUBLISHED(TPropBase, TComponent) {
    prop("Width", &T::Width, &T::SetWidth).def(10);
    prop("Shape", &T::Shape, &T::SetShape).def(psNone);
}

class TPropThing : public TPropBase {
    QZ_OBJECT(TPropThing, TPropBase)
public:
    using TPropBase::TPropBase;
    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }
    TPropFlags Flags() const { return FFlags; }
    void SetFlags(TPropFlags value) { FFlags = value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double value) { FRatio = value; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 value) { FBig = value; }
    char Letter() const { return FLetter; }
    void SetLetter(char value) { FLetter = value; }
    Integer Color() const { return FColor; }
    void SetColor(Integer value) { FColor = value; }
    TPropLevel Level() const { return FLevel; }
    void SetLevel(TPropLevel value) { FLevel = value; }
    TPropFont* Font() const { return FFont.get(); }
    TPropThing* Buddy() const { return FBuddy; }
    void SetBuddy(TPropThing* value) { FBuddy = value; }
    // Decides whether Width is stored: 99 is the one value that answers false.
    bool HasCustomWidth() const { return Width() != 99; }
    // Published without a setter, which gives the tests a read-only ordinal property.
    Integer Count() const { return 3; }

    // A public field with no getter or setter; the table reaches it through a pointer to the
    // member.
    TNotifyEvent OnChange;

private:
    bool FActive = false;
    TPropFlags FFlags;
    double FRatio = 0;
    Int64 FBig = 0;
    char FLetter = 'x';
    Integer FColor = 0;
    TPropLevel FLevel = plLow;
    // Owned by the thing and published with a getter only, so code using the table can change the
    // font but not replace it.
    std::unique_ptr<TPropFont> FFont = std::make_unique<TPropFont>();
    // A plain pointer to a thing that lives elsewhere; it is not owned.
    TPropThing* FBuddy = nullptr;
};
QZ_PUBLISHED(TPropThing, TPropBase) {
    // Declared again: the default changes, the place in the list stays.
    prop("Width", &T::Width, &T::SetWidth).def(20).stored(&T::HasCustomWidth);
    prop("Active", &T::Active, &T::SetActive).def(false);
    prop("Flags", &T::Flags, &T::SetFlags).def({pfB});
    prop("Ratio", &T::Ratio, &T::SetRatio);
    prop("Big", &T::Big, &T::SetBig);
    prop("Letter", &T::Letter, &T::SetLetter);
    // Records only the name of an identifier type. The conversions are registered separately under
    // that name, as IntegerIdents does below.
    prop("Color", &T::Color, &T::SetColor).idents("TPropColor");
    prop("Level", &T::Level, &T::SetLevel);
    prop("Font", &T::Font);
    prop("Buddy", &T::Buddy, &T::SetBuddy);
    prop("OnChange", &T::OnChange);
    prop("Count", &T::Count);
}

// Its two methods differ in signature on purpose: ThingChange fits TNotifyEvent, while Describe
// takes a string and has to be refused.
class TPropHost : public TComponent {
    QZ_OBJECT(TPropHost, TComponent)
public:
    using TComponent::TComponent;
    int changes = 0;
    String last;
    void ThingChange(TObject*) { ++changes; }
    void Describe(const String& text) { last = text; }
};
QZ_PUBLISHED(TPropHost, TComponent) {
    method("ThingChange", &T::ThingChange);
    method("Describe", &T::Describe);
}

std::vector<String> PropNames(const std::vector<const TPropInfo*>& list) {
    std::vector<String> result;
    for (const TPropInfo* p : list) result.push_back(p->Name());
    return result;
}

// Name and Tag come from TComponent. Width keeps its place before Shape although TPropThing
// declares it again, and the new default of 20 is seen only from TPropThing; asking TPropBase
// still gives 10.
TEST(PropertyTable, ListsParentsFirstAndARedeclarationTakesItsParentsPlace) {
    const std::vector<String> expected = {"Name",   "Tag",   "Width", "Shape", "Active", "Flags",    "Ratio", "Big",
                                          "Letter", "Color", "Level", "Font",  "Buddy",  "OnChange", "Count"};
    EXPECT_EQ(PropNames(GetPropList(TPropThing::StaticClass())), expected);
    EXPECT_EQ(GetPropInfo(TPropThing::StaticClass(), "width")->OrdDefault(), 20);
    EXPECT_EQ(GetPropInfo(TPropBase::StaticClass(), "Width")->OrdDefault(), 10);
    // A lookup covers the class and its ancestors, not its descendants.
    EXPECT_EQ(GetPropInfo(TPropBase::StaticClass(), "Active"), nullptr);
}

TEST(PropertyTable, KindsFollowTheDeclaredTypes) {
    struct TCase {
        const char* name;
        TTypeKind kind;
    };
    // A bool counts as an enumeration; its names come from BooleanInfo.
    const TCase cases[] = {
        {"Width", tkInteger}, {"Shape", tkEnumeration}, {"Active", tkEnumeration}, {"Flags", tkSet},
        {"Ratio", tkFloat},   {"Big", tkInt64},         {"Letter", tkChar},        {"Name", tkString},
        {"Font", tkClass},    {"Buddy", tkClass},       {"OnChange", tkMethod},
    };
    for (const TCase& c : cases) EXPECT_EQ(GetPropInfo(TPropThing::StaticClass(), c.name)->Kind(), c.kind) << c.name;
    // Font is a part of the thing, while Buddy points to an object elsewhere, and IsReference
    // tells the two apart.
    const TPropInfo* font = GetPropInfo(TPropThing::StaticClass(), "Font");
    EXPECT_FALSE(font->IsReference());
    EXPECT_FALSE(font->IsWritable());
    EXPECT_EQ(font->PropClass(), TPropFont::StaticClass());
    EXPECT_TRUE(GetPropInfo(TPropThing::StaticClass(), "Buddy")->IsReference());
    // Compared by address, so each enumeration needs one shared description and a copy would fail
    // here.
    EXPECT_EQ(GetPropInfo(TPropThing::StaticClass(), "Flags")->EnumType(), &EnumInfo<TPropFlag>());
    EXPECT_EQ(GetPropInfo(TPropThing::StaticClass(), "Active")->EnumType(), &BooleanInfo());
}

TEST(PropertyTable, DefaultsAndStoredPredicates) {
    TPropThing thing(nullptr);
    const TPropInfo* flags = GetPropInfo(&thing, "Flags");
    EXPECT_TRUE(flags->HasDefault());
    // A set is held as a bit mask with one bit per member. pfB has the value 1, so the default
    // {pfB} is 1 << 1, or 2.
    EXPECT_EQ(flags->OrdDefault(), 1 << pfB);
    EXPECT_FALSE(GetPropInfo(&thing, "Ratio")->HasDefault());
    EXPECT_EQ(GetPropInfo(&thing, "Name")->StrDefault(), "");
    EXPECT_EQ(GetPropInfo(TPropFont::StaticClass(), "Name")->StrDefault(), "Arial");
    const TPropInfo* width = GetPropInfo(&thing, "Width");
    // Width starts at 10, so HasCustomWidth answers true; after it is set to 99 the same entry
    // reports the property as not stored.
    EXPECT_TRUE(width->IsStored(&thing));
    thing.SetWidth(99);
    EXPECT_FALSE(width->IsStored(&thing));
    EXPECT_FALSE(GetPropInfo(&thing, "Name")->IsStored(&thing));
}

TEST(PropertyAccess, ReadsAndWritesEveryKindThroughTheTable) {
    TPropThing thing(nullptr);
    TPropThing buddy(nullptr);
    // SetOrd serves all the ordinal kinds: enumerations, booleans, sets, characters and 64-bit
    // integers.
    GetPropInfo(&thing, "Shape")->SetOrd(&thing, psSquare);
    GetPropInfo(&thing, "ACTIVE")->SetOrd(&thing, 1);
    // pfA is bit 0 and pfD is bit 3, so the mask is 1 + 8 = 9.
    GetPropInfo(&thing, "Flags")->SetOrd(&thing, (1 << pfA) | (1 << pfD));
    GetPropInfo(&thing, "Letter")->SetOrd(&thing, 'q');
    // Does not fit in 32 bits, so a path that narrowed the value to Integer would show up here.
    GetPropInfo(&thing, "Big")->SetOrd(&thing, Int64(1) << 40);
    GetPropInfo(&thing, "Ratio")->SetFloat(&thing, 2.5);
    GetPropInfo(&thing, "Name")->SetStr(&thing, "Thing1");
    GetPropInfo(&thing, "Buddy")->SetObject(&thing, &buddy);
    EXPECT_EQ(thing.Shape(), psSquare);
    EXPECT_TRUE(thing.Active());
    EXPECT_EQ(thing.Flags(), (TPropFlags{pfA, pfD}));
    EXPECT_EQ(thing.Letter(), 'q');
    EXPECT_EQ(thing.Big(), Int64(1) << 40);
    EXPECT_EQ(thing.Ratio(), 2.5);
    EXPECT_EQ(thing.Name(), "Thing1");
    EXPECT_EQ(thing.Buddy(), &buddy);
    EXPECT_EQ(GetPropInfo(&thing, "Flags")->GetOrd(&thing), (1 << pfA) | (1 << pfD));
    EXPECT_EQ(GetPropInfo(&thing, "Font")->GetObject(&thing), thing.Font());
}

TEST(PropertyAccess, MisuseRaisesPropertyErrors) {
    TPropThing thing(nullptr);
    TPropFont font;
    // An unknown name gives a null pointer and no exception, so callers have to test the result
    // before using it.
    EXPECT_EQ(GetPropInfo(&thing, "Nothing"), nullptr);
    EXPECT_THROW(GetPropInfo(&thing, "Ratio")->GetOrd(&thing), EPropertyError);
    const TPropInfo* count = GetPropInfo(&thing, "Count");
    EXPECT_FALSE(count->IsWritable());
    EXPECT_EQ(count->GetOrd(&thing), 3);
    try {
        count->SetOrd(&thing, 4);
        FAIL() << "no exception";
    } catch (const EPropertyError& e) {
        EXPECT_STREQ(e.what(), "Property is read-only");
    }
    // The font has the right class, which leaves the missing setter as the reason for the error.
    EXPECT_THROW(GetPropInfo(&thing, "Font")->SetObject(&thing, &font), EPropertyError);
    // A component of the wrong class cannot become the buddy.
    TPropBase base(nullptr);
    // TPropBase is the parent of TPropThing, so the object is related but not a TPropThing. The
    // class is checked before the setter runs, and the buddy stays null.
    EXPECT_THROW(GetPropInfo(&thing, "Buddy")->SetObject(&thing, &base), EInvalidCast);
    EXPECT_EQ(thing.Buddy(), nullptr);
}

TEST(PropertyAccess, EventsBindToPublishedMethodsByName) {
    TPropHost host(nullptr);
    TPropThing thing(&host);
    const TPropInfo* onChange = GetPropInfo(&thing, "OnChange");
    EXPECT_FALSE(onChange->MethodAssigned(&thing));
    // Published methods are found without regard to case.
    const TPublishedMethod* method = FindPublishedMethod(host.ClassType(), "thingchange");
    ASSERT_NE(method, nullptr);
    // Bind joins the method to the host object, and SetMethod returns whether the result fits the
    // type of the event.
    EXPECT_TRUE(onChange->SetMethod(&thing, method->Bind(&host)));
    EXPECT_TRUE(onChange->MethodAssigned(&thing));
    // The name comes back as it was published, not as it was spelled in the lookup.
    EXPECT_EQ(onChange->GetMethodName(&thing), "ThingChange");
    thing.OnChange(&thing);
    EXPECT_EQ(host.changes, 1);
    // A method of another signature does not fit the event.
    EXPECT_FALSE(onChange->SetMethod(&thing, FindPublishedMethod(host.ClassType(), "Describe")->Bind(&host)));
    // A refused method leaves the earlier binding in place.
    EXPECT_EQ(onChange->GetMethodName(&thing), "ThingChange");
    // An empty value clears the event and counts as success.
    EXPECT_TRUE(onChange->SetMethod(&thing, std::any()));
    EXPECT_FALSE(thing.OnChange);
    EXPECT_EQ(FindPublishedMethod(host.ClassType(), "Missing"), nullptr);
}

TEST(EnumNames, NamesAndValuesBothWays) {
    EXPECT_EQ(GetEnumName(psCircle), "psCircle");
    EXPECT_EQ(GetEnumValue(EnumInfo<TPropShape>(), "PSSQUARE"), psSquare);
    // An unknown name gives -1.
    EXPECT_EQ(GetEnumValue(EnumInfo<TPropShape>(), "psTriangle"), -1);
    EXPECT_EQ(GetEnumName(EnumInfo<TPropShape>(), 3), "");
    const TEnumInfo& level = EnumInfo<TPropLevel>();
    EXPECT_EQ(level.TypeName(), "TPropLevel");
    EXPECT_EQ(level.MinValue(), 2);
    EXPECT_EQ(level.MaxValue(), 7);
    EXPECT_EQ(GetEnumName(plHigh), "plHigh");
    // 3 lies between the lowest value 2 and the highest 7 but belongs to no member, so a range
    // check alone cannot tell whether a value has a name.
    EXPECT_EQ(GetEnumName(EnumInfo<TPropLevel>(), 3), "");
    EXPECT_EQ(GetEnumValue(BooleanInfo(), "true"), 1);
}

TEST(SetNames, TextInValueOrder) {
    struct TCase {
        TPropFlags set;
        const char* text;
    };
    const TCase cases[] = {
        {{}, "[]"}, {{pfC}, "[pfC]"}, {{pfD, pfA, pfB}, "[pfA,pfB,pfD]"},  // value order, whatever the order given
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SetToString(c.set), c.text);
    }
    // Passing false leaves out the brackets.
    EXPECT_EQ(SetToString(TPropFlags{pfA, pfB}, false), "pfA,pfB");
}

TEST(IntegerIdents, TablesAndRegisteredTypes) {
    // Static storage lets the lambdas below use the table without capturing it, and keeps it alive
    // for converters that stay registered after the test body ends.
    static const TIdentMapEntry colors[] = {{0xFF, "clRed"}, {0, "clBlack"}};
    Integer value = -1;
    EXPECT_TRUE(IdentToInt("CLRED", value, colors));
    EXPECT_EQ(value, 0xFF);
    EXPECT_FALSE(IdentToInt("clBlue", value, colors));
    String ident;
    EXPECT_TRUE(IntToIdent(0, ident, colors));
    EXPECT_EQ(ident, "clBlack");
    EXPECT_FALSE(IntToIdent(5, ident, colors));

    // The result for an unregistered type tests as false, so it has to be checked before it is
    // called.
    EXPECT_FALSE(FindIdentToInt("TPropUnregistered"));
    RegisterIntegerConsts(
        "TPropColor", [](const String& s, Integer& v) { return IdentToInt(s, v, colors); },
        [](Integer v, String& s) { return IntToIdent(v, s, colors); });
    // Type names are also matched without regard to case.
    ASSERT_TRUE(FindIntToIdent("tpropcolor"));
    EXPECT_TRUE(FindIntToIdent("TPropColor")(0xFF, ident));
    EXPECT_EQ(ident, "clRed");
    // The property gives only the type name, which is the key for finding the registered
    // converters.
    EXPECT_EQ(GetPropInfo(TPropThing::StaticClass(), "Color")->IdentType(), "TPropColor");
}

}  // namespace
