// Every form of accessor a table may declare, read and written through the
// table: member functions of a base the object does not start with (the call
// must adjust the object's address) and virtual ones, data members, lambdas,
// getters returning a reference, and predicates, fields and methods inherited
// from a base class.
#include <gtest/gtest.h>

#include "platform/classes/component.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"

namespace {

// Not a TObject, and second among the bases of TAccessorWidget: a pointer to
// one of its members carries an address adjustment.
class TAccessorMixin {
public:
    virtual ~TAccessorMixin() = default;
    Integer Depth() const { return FDepth; }
    void SetDepth(Integer value) { FDepth = value; }
    // True above 5, so the initial depth of 1 is shallow while the 9 set in the stored test is
    // deep.
    bool IsDeep() const { return FDepth > 5; }
    // Overridden below: the table must reach the override.
    virtual String Label() const { return "mixin"; }
    virtual void SetLabel(const String& value) { FLabelSeen = value; }

    // Keeps what SetLabel was given. Label returns a fixed text, so this is where a write through
    // the table can be seen.
    String FLabelSeen;
    TNotifyEvent OnDeepen;

private:
    Integer FDepth = 1;
};

// The sub-object type behind the "Items" property, with a single number so that a copy shows in
// one comparison.
class TAccessorItems : public TPersistent {
    QZ_OBJECT(TAccessorItems, TPersistent)
public:
    Integer Count = 0;
};
QZ_PUBLISHED(TAccessorItems, TPersistent) { prop("Count", &T::Count); }

class TAccessorBase : public TComponent {
    QZ_OBJECT(TAccessorBase, TComponent)
public:
    using TComponent::TComponent;
    // The bound is exclusive: a width of 100 is not wide. The tests use the initial 10 and later
    // 200.
    bool IsWide() const { return FWidth > 100; }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { FWidth = value; }
    // Takes a sender so that it fits TNotifyEvent. The counter belongs to the instance, which lets
    // a test tell whose method an event ran.
    void Poke(TObject*) { ++Pokes; }

    TComponent* Partner = nullptr;
    int Pokes = 0;

private:
    Integer FWidth = 10;
};
// Width has no stored predicate here. TAccessorWidget declares the same name again with one, so
// the two tables give different entries for it.
QZ_PUBLISHED(TAccessorBase, TComponent) { prop("Width", &T::Width, &T::SetWidth); }

// The order of the bases matters: TAccessorBase comes first, so members of TAccessorMixin lie at
// an offset within the widget, and a call through the table works only if that offset is applied.
class TAccessorWidget : public TAccessorBase, public TAccessorMixin {
    QZ_OBJECT(TAccessorWidget, TAccessorBase)
public:
    using TAccessorBase::TAccessorBase;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    float Scale() const { return FScale; }
    void SetScale(float value) { FScale = value; }
    String Label() const override { return "widget"; }
    TAccessorItems* Items() { return &FItems; }
    const TAccessorItems* Items() const { return &FItems; }
    // Copies the count into the widget's own sub-object and does not keep the pointer, so the
    // source may go away afterwards. The source must not be null, because it is dereferenced at
    // once.
    void SetItems(TAccessorItems* value) { FItems.Count = value->Count; }

    String Note;
    Integer Half = 0;
    TNotifyEvent OnChange;

private:
    String FCaption;
    float FScale = 1;
    TAccessorItems FItems;
};
QZ_PUBLISHED(TAccessorWidget, TAccessorBase) {
    prop("Width", &T::Width, &T::SetWidth).stored(&T::IsWide);
    prop("Depth", &T::Depth, &T::SetDepth).stored(&T::IsDeep);
    prop("Caption", &T::Caption, &T::SetCaption).stored(false);
    // The getter is a pointer to a member of the mixin, yet the call is virtual and ends in the
    // widget's override. The second stored call replaces the first, so IsWide has no say for this
    // property.
    prop("Label", &TAccessorMixin::Label, &T::SetLabel).stored(&T::IsWide).stored(true);
    prop("Scale", &T::Scale, &T::SetScale);
    prop("Note", &T::Note);
    // Nothing holds the doubled value itself: writing 12 leaves 6 in Half, which reads back as 12.
    // The division drops a remainder, so 7 would be kept as 3 and read back as 6; the test
    // therefore writes an even number.
    prop(
        "Doubled", [](const T* w) { return w->Half * 2; }, [](T* w, Integer value) { w->Half = value / 2; });
    // The getter receives a const widget, which selects the const overload of Items. The cast
    // takes the const off again so that the property has the same pointer type for reading and
    // writing.
    prop(
        "Items", [](const T* w) { return const_cast<TAccessorItems*>(w->Items()); },
        [](T* w, TAccessorItems* const& value) { w->SetItems(value); });
    prop("OnChange", &T::OnChange);
    prop("OnDeepen", &T::OnDeepen);
    field("Partner", &T::Partner);
    method("Poke", &T::Poke);
}

TEST(PropertyAccessors, ReadAndWriteThroughEveryFormOfAccessor) {
    TAccessorWidget widget(nullptr);
    struct TCase {
        const char* name;
        Int64 written;
        // Reads the value straight from the widget, past the table, so a getter and a setter that
        // are wrong in the same way cannot hide each other.
        Int64 (*held)(const TAccessorWidget&);
    };
    // Each written value differs from the initial one (10, 1 and 0), so a setter that does nothing
    // fails the comparison.
    const TCase ordinals[] = {
        {"Width", 40, [](const TAccessorWidget& w) -> Int64 { return w.Width(); }},
        {"Depth", 7, [](const TAccessorWidget& w) -> Int64 { return w.Depth(); }},
        {"Doubled", 12, [](const TAccessorWidget& w) -> Int64 { return w.Half * 2; }},
    };
    for (const TCase& c : ordinals) {
        const TPropInfo* info = GetPropInfo(&widget, c.name);
        ASSERT_NE(info, nullptr) << c.name;
        info->SetOrd(&widget, c.written);
        EXPECT_EQ(info->GetOrd(&widget), c.written) << c.name;
        EXPECT_EQ(c.held(widget), c.written) << c.name;
    }

    const TPropInfo* caption = GetPropInfo(&widget, "Caption");
    caption->SetStr(&widget, "Hello");
    EXPECT_EQ(widget.Caption(), "Hello");
    EXPECT_EQ(caption->GetStr(&widget), "Hello");
    const TPropInfo* note = GetPropInfo(&widget, "Note");
    note->SetStr(&widget, "remember");
    EXPECT_EQ(widget.Note, "remember");
    EXPECT_EQ(note->GetStr(&widget), "remember");

    // A virtual getter reaches the override; the setter is the mixin's own.
    const TPropInfo* label = GetPropInfo(&widget, "Label");
    EXPECT_EQ(label->GetStr(&widget), "widget");
    label->SetStr(&widget, "seen");
    EXPECT_EQ(widget.FLabelSeen, "seen");

    TAccessorItems items;
    items.Count = 4;
    const TPropInfo* itemsProp = GetPropInfo(&widget, "Items");
    // The getter hands out the address of the widget's own sub-object, not of a copy.
    EXPECT_EQ(itemsProp->GetObject(&widget), widget.Items());
    // Writing goes through SetItems, so the widget takes over the count of 4 while its sub-object
    // stays where it is.
    itemsProp->SetObject(&widget, &items);
    EXPECT_EQ(widget.Items()->Count, 4);
}

TEST(PropertyAccessors, AFloatPropertyOfTypeFloat) {
    TAccessorWidget widget(nullptr);
    const TPropInfo* scale = GetPropInfo(&widget, "Scale");
    EXPECT_EQ(scale->Kind(), tkFloat);
    EXPECT_EQ(scale->GetFloat(&widget), 1.0);
    scale->SetFloat(&widget, 2.75);
    // 2.75 is 2 + 1/2 + 1/4 and fits a float exactly, so this comparison involves no rounding.
    EXPECT_EQ(widget.Scale(), 2.75f);
    // The value is narrowed on the way in and read back as it is held.
    scale->SetFloat(&widget, 0.1);
    // 0.1 has no exact binary form. The nearest float, once widened, differs from the nearest
    // double, so the value read equals 0.1f and not 0.1.
    EXPECT_EQ(scale->GetFloat(&widget), Extended(0.1f));
    EXPECT_NE(scale->GetFloat(&widget), 0.1);
}

TEST(PropertyAccessors, StoredPredicatesOfBaseClassesAndFixedValues) {
    TAccessorWidget widget(nullptr);
    struct TCase {
        const char* name;
        // Expected answers for the initial widget, with width 10 and depth 1, and in the next
        // field for width 200 and depth 9. One table serves both passes, so a predicate has to be
        // evaluated anew on each call to IsStored.
        bool narrowShallow;
        bool wideDeep;
    };
    const TCase cases[] = {
        {"Width", false, true},     // predicate of the first base
        {"Depth", false, true},     // predicate of the second base
        {"Caption", false, false},  // never
        {"Label", true, true},      // a later stored(true) drops the predicate
        {"Scale", true, true},      // no predicate
    };
    for (const TCase& c : cases) EXPECT_EQ(GetPropInfo(&widget, c.name)->IsStored(&widget), c.narrowShallow) << c.name;
    widget.SetWidth(200);
    widget.SetDepth(9);
    for (const TCase& c : cases) EXPECT_EQ(GetPropInfo(&widget, c.name)->IsStored(&widget), c.wideDeep) << c.name;
    // The base class's own table keeps its property always stored.
    EXPECT_TRUE(GetPropInfo(TAccessorBase::StaticClass(), "Width")->IsStored(&widget));
}

TEST(PropertyAccessors, EventFieldsOfEitherBaseBindAndUnbind) {
    // The host is declared first and so outlives the widget, whose events are bound to a method of
    // the host.
    TAccessorWidget host(nullptr);
    TAccessorWidget widget(&host);
    // The lookup ignores case, while GetMethodName below gives the name as the table declares it.
    const TPublishedMethod* poke = FindPublishedMethod(TAccessorWidget::StaticClass(), "POKE");
    ASSERT_NE(poke, nullptr);
    for (const char* name : {"OnChange", "OnDeepen"}) {
        const TPropInfo* event = GetPropInfo(&widget, name);
        ASSERT_EQ(event->Kind(), tkMethod) << name;
        EXPECT_FALSE(event->MethodAssigned(&widget)) << name;
        // The event sits in one object and the method runs on another. OnDeepen belongs to the
        // second base, so its field is also reached through an adjusted address.
        EXPECT_TRUE(event->SetMethod(&widget, poke->Bind(&host))) << name;
        EXPECT_TRUE(event->MethodAssigned(&widget)) << name;
        EXPECT_EQ(event->GetMethodName(&widget), "Poke") << name;
    }
    widget.OnChange(&widget);
    widget.OnDeepen(&widget);
    // One call came from each event. Had the binding used the event's owner as its target, the
    // widget's counter would have moved instead.
    EXPECT_EQ(host.Pokes, 2);
    EXPECT_EQ(widget.Pokes, 0);
    // A name in a std::any is not a bound method, so it is refused with false and the earlier
    // binding of OnChange stays. An empty std::any is accepted and clears the event.
    EXPECT_FALSE(GetPropInfo(&widget, "OnChange")->SetMethod(&widget, std::any(String("Poke"))));
    EXPECT_TRUE(GetPropInfo(&widget, "OnDeepen")->SetMethod(&widget, std::any()));
    EXPECT_FALSE(widget.OnDeepen);
    EXPECT_TRUE(widget.OnChange);
}

TEST(PropertyAccessors, AFieldOfABaseClassPointsAtTheComponentOfItsName) {
    TAccessorWidget form(nullptr);
    const TPublishedField* partner = FindPublishedField(TAccessorWidget::StaticClass(), "partner");
    ASSERT_NE(partner, nullptr);
    // The class comes from the declared type of the member, TComponent, so an instance of a
    // derived class such as the child below fits as well.
    EXPECT_EQ(partner->FieldClass, TComponent::StaticClass());
    TAccessorBase child(nullptr);
    partner->Set(&form, &child);
    EXPECT_EQ(form.Partner, &child);
    partner->Set(&form, nullptr);
    EXPECT_EQ(form.Partner, nullptr);
}

TEST(PropertyAccessors, AskingForTheWrongKindNamesTheProperty) {
    TAccessorWidget widget(nullptr);
    struct TCase {
        const char* name;
        void (*use)(const TPropInfo*, TAccessorWidget*);
    };
    // Each entry uses an accessor of another kind than the property has. Reads, writes and the
    // event query are all covered, and SetObject gets null to show that the kind is checked even
    // when there is no object to store.
    const TCase cases[] = {
        {"Scale", [](const TPropInfo* p, TAccessorWidget* w) { p->GetOrd(w); }},
        {"Caption", [](const TPropInfo* p, TAccessorWidget* w) { p->SetFloat(w, 1); }},
        {"Width", [](const TPropInfo* p, TAccessorWidget* w) { p->GetStr(w); }},
        {"Note", [](const TPropInfo* p, TAccessorWidget* w) { p->SetObject(w, nullptr); }},
        {"Items", [](const TPropInfo* p, TAccessorWidget* w) { p->MethodAssigned(w); }},
        {"OnChange", [](const TPropInfo* p, TAccessorWidget* w) { p->SetOrd(w, 0); }},
    };
    for (const TCase& c : cases) {
        try {
            c.use(GetPropInfo(&widget, c.name), &widget);
            // Reached only when the call returned normally, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const EPropertyError& e) {
            EXPECT_EQ(String(e.what()), String("Invalid property type: ") + c.name);
        }
    }
    // The sub-object's own count is a plain data member, written in place.
    const TPropInfo* count = GetPropInfo(TAccessorItems::StaticClass(), "Count");
    TAccessorItems items;
    count->SetOrd(&items, 8);
    EXPECT_EQ(items.Count, 8);
}

}  // namespace
