/*
 * Checks how component trees are written to a binary stream and read back. Small classes stand in
 * for a form, nested widgets, a timer, a font sub-object and collection items, and together they
 * publish the kinds of property the format knows. MakeSample builds one form that many tests write
 * with WriteRoot, read with ReadInto and compare as objects, bytes or text. Further tests cover
 * descendants stored as differences from an ancestor, references between roots, and faulty input,
 * which must raise and leave no half-read components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/form_text.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "tests/platform/classes/stream_bytes.h"

namespace {

enum TWShape { wsNone, wsCircle, wsSquare };
QZ_ENUM_NAMES(TWShape, wsNone, wsCircle, wsSquare)

enum TWStyle { fsBold, fsItalic, fsUnderline };
QZ_ENUM_NAMES(TWStyle, fsBold, fsItalic, fsUnderline)
using TWStyles = TSet<TWStyle>;

// The names that Font.Color may be written with. A colour not listed, such as 0x123456, is written
// as a plain number.
const TIdentMapEntry sampleColors[] = {{0x0000FF, "clRed"}, {0x000000, "clBlack"}};

// A persistent object that is no component: it is written inside its widget as Font.Name,
// Font.Size and so on.
class TWFont : public TPersistent {
    QZ_OBJECT(TWFont, TPersistent)
public:
    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }
    Integer Size() const { return FSize; }
    void SetSize(Integer value) { FSize = value; }
    TWStyles Style() const { return FStyle; }
    void SetStyle(TWStyles value) { FStyle = value; }
    Integer Color() const { return FColor; }
    void SetColor(Integer value) { FColor = value; }

private:
    String FName = "Arial";
    Integer FSize = 8;
    TWStyles FStyle;
    Integer FColor = 0;
};
// A value equal to its def is not written, so each def must equal the field's starting value. If
// Size started at 9 with a def of 8, a font set to 8 would be left out and come back as 9.
QZ_PUBLISHED(TWFont, TPersistent) {
    prop("Name", &T::Name, &T::SetName).def("Arial");
    prop("Size", &T::Size, &T::SetSize).def(8);
    prop("Style", &T::Style, &T::SetStyle).def({});
    // Ties the property to the conversions that the fixture registers under the same name.
    prop("Color", &T::Color, &T::SetColor).idents("TWColor").def(0);
}

// A collection item with a component reference and an event, to show that both work below the
// level of a component.
class TWItem : public TCollectionItem {
    QZ_OBJECT(TWItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer value) { FWidth = value; }
    TComponent* Target() const { return FTarget; }
    void SetTarget(TComponent* value);
    TNotifyEvent OnClick;

private:
    String FCaption;
    // Must agree with the def of 64 below; the sample's second item leaves Width out and expects
    // 64 after reading.
    Integer FWidth = 64;
    TComponent* FTarget = nullptr;
};
QZ_PUBLISHED(TWItem, TCollectionItem) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    prop("Width", &T::Width, &T::SetWidth).def(64);
    prop("Target", &T::Target, &T::SetTarget);
    prop("OnClick", &T::OnClick);
}

class TWidget;

// What both the form and the widgets do as containers of widgets.
class TWContainer {
public:
    // Pointers that are not owned, in child order. Widgets are written in this order, so changing
    // it changes the stream.
    std::vector<TComponent*> kids;
    // Order is the position the child ends up at, since it is taken out first: moving c to 0 in a,
    // b, c gives c, a, b. An unknown child or a position outside the list changes nothing.
    void Move(TComponent* child, int order) {
        auto it = std::find(kids.begin(), kids.end(), child);
        if (it == kids.end() || order < 0 || order >= static_cast<int>(kids.size())) return;
        kids.erase(it);
        kids.insert(kids.begin() + order, child);
    }
};

// Owner and parent are separate: the owner frees the widget, while the parent decides under which
// object it is written.
class TWidget : public TComponent, public TWContainer {
    QZ_OBJECT(TWidget, TComponent)
public:
    // The collection gets the widget as its owner and TWItem as the class of its items.
    explicit TWidget(TComponent* owner)
        : TComponent(owner), FItems(std::make_unique<TOwnedCollection>(this, TWItem::StaticClass())) {}
    ~TWidget() override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    Integer Left() const { return FLeft; }
    void SetLeft(Integer value) {
        FLeft = value;
        // Notes whether the reader was at work during the call. Left suits this because it is
        // always written, so reading any widget this writer saved goes through here.
        readingSeen = ComponentState().Contains(csReading);
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    TWShape Shape() const { return FShape; }
    void SetShape(TWShape value) { FShape = value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double value) { FRatio = value; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 value) { FBig = value; }
    char Letter() const { return FLetter; }
    void SetLetter(char value) { FLetter = value; }
    const String& Hint() const { return FHint; }
    void SetHint(const String& value) { FHint = value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value) { FShowHint = value; }
    TWFont* Font() const { return FFont.get(); }
    TOwnedCollection* Items() const { return FItems.get(); }
    TWItem* Item(int i) const { return static_cast<TWItem*>(FItems->Items(i)); }
    TWidget* Buddy() const { return FBuddy; }
    // The old buddy must be released before the field changes, and the new one asked to announce
    // its end, or FBuddy could point at a freed widget.
    void SetBuddy(TWidget* value) {
        if (FBuddy) FBuddy->RemoveFreeNotification(this);
        FBuddy = value;
        if (FBuddy) FBuddy->FreeNotification(this);
    }
    TNotifyEvent OnClick;

    // This and extra are not published; DefineProperties carries them under the names Data and
    // Extra.
    TBytes data;
    String extra;
    TComponent* parent = nullptr;

    // What reading and writing showed the widget.
    int loadedCount = 0;
    bool loadingInLoaded = false;
    TWidget* buddyInLoaded = nullptr;
    bool readingSeen = false;
    bool writingSeen = false;

    TComponent* GetParentComponent() const override { return parent; }
    // True even while parent is null. The form uses it to tell widgets from components such as
    // timers.
    bool HasParent() const override { return true; }
    void SetParentComponent(TComponent* value) override;
    // The writer learns the nested widgets and their order from here.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (TComponent* kid : kids) proc(kid);
    }

protected:
    bool ShowHintStored() const { return FShowHint; }
    // Lets the reader put a child at the position stored for it.
    void SetChildOrder(TComponent* child, int order) override { Move(child, order); }
    void Loaded() override {
        inherited::Loaded();
        ++loadedCount;
        loadingInLoaded = true;
        // Keeps the reference as it stands at this moment, so a test can tell that references were
        // resolved before Loaded.
        buddyInLoaded = FBuddy;
    }
    // Called when a component this one listens to, or one of the same owner, comes or goes. On
    // removal the buddy and the targets of the items are cleared.
    void Notification(TComponent* component, TOperation operation) override {
        inherited::Notification(component, operation);
        if (operation != opRemove) return;
        // Sets the field directly: SetBuddy would call back into the component that is being
        // removed.
        if (component == FBuddy) FBuddy = nullptr;
        for (int i = 0; i < FItems->Count(); ++i)
            if (Item(i)->Target() == component) Item(i)->SetTarget(nullptr);
    }
    void DefineProperties(TFiler& filer) override;

private:
    String FCaption;
    Integer FLeft = 0;
    bool FVisible = true;
    TWShape FShape = wsNone;
    double FRatio = 0;
    Int64 FBig = 0;
    char FLetter = 'A';
    String FHint;
    bool FShowHint = false;
    std::unique_ptr<TWFont> FFont = std::make_unique<TWFont>();
    std::unique_ptr<TOwnedCollection> FItems;
    TWidget* FBuddy = nullptr;
};
// Properties are written in the order given here, with Data and Extra after them, so reordering
// these lines changes the expected text and bytes.
QZ_PUBLISHED(TWidget, TComponent) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    // No default, so Left is written even at 0.
    prop("Left", &T::Left, &T::SetLeft);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Shape", &T::Shape, &T::SetShape).def(wsNone);
    prop("Ratio", &T::Ratio, &T::SetRatio);
    prop("Big", &T::Big, &T::SetBig);
    prop("Letter", &T::Letter, &T::SetLetter).def('A');
    // Whether Hint is written depends on ShowHint, not on the hint's own value.
    prop("Hint", &T::Hint, &T::SetHint).stored(&T::ShowHintStored);
    prop("ShowHint", &T::ShowHint, &T::SetShowHint).def(false);
    // Font and Items have no setter: reading fills the objects the widget already has instead of
    // replacing them.
    prop("Font", &T::Font);
    prop("Items", &T::Items);
    prop("Buddy", &T::Buddy, &T::SetBuddy);
    prop("OnClick", &T::OnClick);
}

// Targets live on the same form: the widget hears when one goes and clears it.
void TWItem::SetTarget(TComponent* value) { FTarget = value; }

// A component without a parent: a child of the form itself.
class TWTimer : public TComponent {
    QZ_OBJECT(TWTimer, TComponent)
public:
    using TComponent::TComponent;
    Integer Interval() const { return FInterval; }
    void SetInterval(Integer value) { FInterval = value; }
    // Has a getter alone, so there would be nothing to read a stored 42 back into.
    Integer Ticks() const { return 42; }

private:
    Integer FInterval = 1000;
};
QZ_PUBLISHED(TWTimer, TComponent) {
    prop("Interval", &T::Interval, &T::SetInterval).def(1000);
    prop("Ticks", &T::Ticks);  // read-only: never written
}

// The root of the streamed trees. It owns the components at all depths, while kids holds just the
// widgets placed directly on it.
class TWForm : public TComponent, public TWContainer {
    QZ_OBJECT(TWForm, TComponent)
public:
    using TComponent::TComponent;
    // The owned widgets are destroyed after this body, when kids is already gone. Clearing their
    // parent here keeps their destructors from touching that list.
    ~TWForm() override {
        for (TComponent* kid : kids) static_cast<TWidget*>(kid)->parent = nullptr;
    }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }

    // These four pointers are published as fields: reading sets them from the component of the
    // same name, and deleting that component clears them.
    TWidget* Panel1 = nullptr;
    TWidget* Button1 = nullptr;
    TWidget* Button2 = nullptr;
    TWTimer* Timer1 = nullptr;
    int clicks = 0;
    int itemClicks = 0;
    int loadedCount = 0;

    void Button1Click(TObject*) { ++clicks; }
    void ItemClick(TObject*) { ++itemClicks; }

    // Components without a parent come first, then the widgets. Timer1 therefore stands before
    // Panel1 in the sample text.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        for (int i = 0; i < ComponentCount(); ++i)
            if (!Components(i)->HasParent()) proc(Components(i));
        for (TComponent* kid : kids) proc(kid);
    }

protected:
    // The position counts through the sequence of GetChildren, so the parentless components ahead
    // of the widgets are subtracted. With one timer, position 1 is index 0 in kids. A timer itself
    // is not in kids, and Move ignores it.
    void SetChildOrder(TComponent* child, int order) override {
        int unparented = 0;
        for (int i = 0; i < ComponentCount(); ++i) unparented += !Components(i)->HasParent();
        Move(child, order - unparented);
    }
    void Loaded() override {
        inherited::Loaded();
        ++loadedCount;
    }

private:
    String FCaption;
};
// Fields and methods are found by these names when a stream names a component or a handler.
QZ_PUBLISHED(TWForm, TComponent) {
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    field("Panel1", &T::Panel1);
    field("Button1", &T::Button1);
    field("Button2", &T::Button2);
    field("Timer1", &T::Timer1);
    method("Button1Click", &T::Button1Click);
    method("ItemClick", &T::ItemClick);
}

// A form inheriting TWForm's design and adding to it.
class TWForm2 : public TWForm {
    QZ_OBJECT(TWForm2, TWForm)
public:
    using TWForm::TWForm;
    TWidget* Button3 = nullptr;
    int button3Clicks = 0;
    void Button3Click(TObject*) { ++button3Clicks; }
};
// Adds to what TWForm publishes; the inherited names stay usable, as Button1 and its handler show
// in descendant forms.
QZ_PUBLISHED(TWForm2, TWForm) {
    field("Button3", &T::Button3);
    method("Button3Click", &T::Button3Click);
}

// Cuts the links in both directions: children stop pointing at this widget, and its own parent
// drops it from kids. The children are not deleted, since they belong to their owner.
TWidget::~TWidget() {
    for (TComponent* kid : kids) static_cast<TWidget*>(kid)->parent = nullptr;
    SetParentComponent(nullptr);
}

// Removes the widget from the old parent's list before it joins the new one, so it is never in two
// lists. It joins at the end. This stands after both classes because containerOf needs them
// complete.
void TWidget::SetParentComponent(TComponent* value) {
    auto containerOf = [](TComponent* c) -> TWContainer* {
        if (auto* w = As<TWidget>(c)) return w;
        if (auto* f = As<TWForm>(c)) return f;
        return nullptr;
    };
    if (parent) {
        auto& list = containerOf(parent)->kids;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent = value;
    // A value that is neither a widget nor a form cannot hold children, so parent goes back to
    // null.
    if (TWContainer* container = containerOf(value)) container->kids.push_back(this);
    else parent = nullptr;
}

// Serves reading and writing alike: the filer picks the read or the write function. The last
// argument of each call tells whether there is anything to write.
void TWidget::DefineProperties(TFiler& filer) {
    inherited::DefineProperties(filer);
    // Once true it stays true, so the test can check it after writing has ended.
    writingSeen = writingSeen || ComponentState().Contains(csWriting);
    const TWidget* ancestor = As<TWidget>(filer.Ancestor());
    // Against an ancestor the data is written when it differs, otherwise when it is not empty. An
    // emptied copy of an ancestor's data thus counts as a change.
    filer.DefineBinaryProperty(
        "Data",
        [this](TStream& s) {
            // The buffer needs its full size before the read fills it.
            data.resize(s.Size());
            s.ReadBuffer(data.data(), s.Size());
        },
        [this](TStream& s) { s.WriteBuffer(data.data(), data.size()); },
        ancestor ? data != ancestor->data : !data.empty());
    // Same rule as for Data. Button2 with "own" over an ancestor's empty text is written, while
    // Button1 with "more" in both is left out.
    filer.DefineProperty(
        "Extra", [this](TReader& r) { extra = r.ReadString(); }, [this](TWriter& w) { w.WriteString(extra); },
        ancestor ? extra != ancestor->extra : !extra.empty());
}

// ---- helpers ----

TBytes WriteRoot(TComponent* root, TComponent* ancestor = nullptr) {
    // Without an ancestor the whole tree is written, with one just the differences. The inner
    // block ends the writer's life before the bytes are taken from the stream.
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteDescendent(root, ancestor);
    }
    return BytesOf(stream);
}

// With a null root the reader makes the root itself, by the class name in the stream, and the
// caller owns the result. Otherwise the given root is filled and returned.
TComponent* ReadInto(TComponent* root, const TBytes& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), bytes.size());
    // Writing left the position at the end; the reader has to start at the signature.
    stream.SetPosition(0);
    TReader reader(stream);
    return reader.ReadRootComponent(root);
}

class FormStreaming : public ::testing::Test {
protected:
    // Runs before each test with no matching removal, as registering the same class again is
    // harmless. The reader finds the classes of child components by these names.
    void SetUp() override {
        // TWFont is registered as persistent classes may be, though no component.
        RegisterClasses({TWForm::StaticClass(), TWForm2::StaticClass(), TWidget::StaticClass(), TWTimer::StaticClass(),
                         TWFont::StaticClass()});
        // Two conversions under one name: the first turns a name into a number for reading, the
        // second a number into a name for writing.
        RegisterIntegerConsts(
            "TWColor", [](const String& s, Integer& v) { return IdentToInt(s, v, sampleColors); },
            [](Integer v, String& s) { return IntToIdent(v, s, sampleColors); });
    }

    // A form with nested widgets, a sub-object, a collection, sets, binary
    // data, references (one forward) and events.
    static std::unique_ptr<TWForm> MakeSample() {
        auto form = std::make_unique<TWForm>(nullptr);
        form->SetName("Form1");
        form->SetCaption("Sample");
        auto* timer = new TWTimer(form.get());
        timer->SetName("Timer1");
        timer->SetInterval(250);
        // Created after the timer but before the buttons; the order in which widgets join their
        // parent is the order in the text.
        auto* panel = new TWidget(form.get());
        panel->SetName("Panel1");
        panel->SetParentComponent(form.get());
        panel->SetLeft(8);
        panel->SetShape(wsSquare);
        panel->Font()->SetName("Courier New");
        panel->Font()->SetStyle({fsBold, fsUnderline});
        panel->Font()->SetColor(0x0000FF);
        auto* button1 = new TWidget(form.get());
        button1->SetName("Button1");
        // Button1 is owned by the form but placed on the panel, so it is written inside Panel1 and
        // still reachable as a field of the form.
        button1->SetParentComponent(panel);
        // The quote and the line break force the text form to double the one and write the other
        // as #13#10.
        button1->SetCaption("O'K\r\nnow");
        button1->SetLeft(16);
        button1->SetVisible(false);
        button1->SetRatio(1.25);
        // 1099511627776, too large for 32 bits, so a wide integer has to survive the trip.
        button1->SetBig(Int64(1) << 40);
        button1->SetLetter('z');
        // Must not show up in the sample text, because ShowHint stays False.
        button1->SetHint("ignored: ShowHint is off");
        // The event carries its method's name along, which is what gets written: OnClick =
        // Button1Click.
        button1->OnClick = TNotifyEvent(form.get(), &TWForm::Button1Click, "Button1Click");
        button1->data = {0, 1, 2, 255};
        button1->extra = "more";
        auto* button2 = new TWidget(form.get());
        button2->SetName("Button2");
        button2->SetParentComponent(form.get());
        // Negative and outside the range of 16 bits, so a short integer form cannot hold it.
        button2->SetLeft(-70000);
        button2->SetShowHint(true);
        button2->SetHint("Press");
        // Has no name in sampleColors and is written as 1193046, the decimal value of 0x123456.
        button2->Font()->SetColor(0x123456);
        // Button1 is written before Button2, so its reader meets this name before the component
        // exists.
        button1->SetBuddy(button2);
        auto* first = static_cast<TWItem*>(button2->Items()->Add());
        first->SetCaption("First");
        first->SetWidth(10);
        first->SetTarget(panel);
        first->OnClick = TNotifyEvent(form.get(), &TWForm::ItemClick, "ItemClick");
        static_cast<TWItem*>(button2->Items()->Add())->SetCaption("Second");
        return form;
    }
};

// The sample form as text. It has to agree with MakeSample and with the order of the published
// properties, and it is also converted back and compared byte by byte.
const char* const sampleText =
    "object Form1: TWForm\n"
    "  Caption = 'Sample'\n"
    "  object Timer1: TWTimer\n"
    "    Interval = 250\n"
    "  end\n"
    "  object Panel1: TWidget\n"
    "    Left = 8\n"
    "    Shape = wsSquare\n"
    "    Font.Name = 'Courier New'\n"
    "    Font.Style = [fsBold, fsUnderline]\n"
    "    Font.Color = clRed\n"
    "    object Button1: TWidget\n"
    "      Caption = 'O''K'#13#10'now'\n"
    "      Left = 16\n"
    "      Visible = False\n"
    "      Ratio = 1.25\n"
    "      Big = 1099511627776\n"
    "      Letter = 'z'\n"
    "      Buddy = Button2\n"
    "      OnClick = Button1Click\n"
    "      Data = {\n"
    "        000102FF}\n"
    "      Extra = 'more'\n"
    "    end\n"
    "  end\n"
    "  object Button2: TWidget\n"
    "    Left = -70000\n"
    "    Hint = 'Press'\n"
    "    ShowHint = True\n"
    "    Font.Color = 1193046\n"
    "    Items = <\n"
    "      item\n"
    "        Caption = 'First'\n"
    "        Width = 10\n"
    "        Target = Panel1\n"
    "        OnClick = ItemClick\n"
    "      end\n"
    "      item\n"
    "        Caption = 'Second'\n"
    "      end>\n"
    "  end\n"
    "end\n";

// ---- writing and reading ----

TEST_F(FormStreaming, BinaryLayoutOfAComponent) {
    TWForm form(nullptr);
    form.SetName("F");
    auto* timer = new TWTimer(&form);
    timer->SetName("T1");
    timer->SetInterval(7);
    // Names are a length byte and then the characters: 6 for TWForm, 8 for Interval. After its
    // name a component has a list of properties and a list of children, each ended by a 0. Ticks
    // is absent, being read-only.
    const TBytes expected = {
        'T', 'P', 'F', '0',                                 // signature
        6,   'T', 'W', 'F', 'o', 'r', 'm',                  // class name
        1,   'F',                                           // name
        0,                                                  // no properties
        7,   'T', 'W', 'T', 'i', 'm', 'e', 'r',             // child: class name
        2,   'T', '1',                                      //        name
        8,   'I', 'n', 't', 'e', 'r', 'v', 'a', 'l', 2, 7,  // Interval = Int8 7
        0,                                                  //        end of properties
        0,                                                  //        no children
        0,                                                  // end of the form's children
    };
    EXPECT_EQ(WriteRoot(&form), expected);
}

TEST_F(FormStreaming, WritesOnlyWhatDiffersFromDefaults) {
    TWForm form(nullptr);
    form.SetName("F");
    auto* w = new TWidget(&form);
    w->SetName("W");
    w->SetParentComponent(&form);
    // Left has no default: always written. Hint is not stored while ShowHint
    // is off; Ratio and Big are left out at zero.
    w->SetHint("not stored");
    EXPECT_EQ(ToText(WriteRoot(&form)), "object F: TWForm\n  object W: TWidget\n    Left = 0\n  end\nend\n");
    // Setting a property to its default leaves no trace: the value decides, not whether a setter
    // ran.
    w->SetLetter('A');
    w->SetVisible(true);
    w->Font()->SetName("Arial");
    EXPECT_EQ(ToText(WriteRoot(&form)), "object F: TWForm\n  object W: TWidget\n    Left = 0\n  end\nend\n");
    // One switch adds two lines: ShowHint now differs from its default, and Hint counts as stored.
    w->SetShowHint(true);
    EXPECT_EQ(ToText(WriteRoot(&form)),
              "object F: TWForm\n  object W: TWidget\n    Left = 0\n    Hint = 'not stored'\n    ShowHint = True\n"
              "  end\nend\n");
}

TEST_F(FormStreaming, SampleFormAsText) {
    auto form = MakeSample();
    const TBytes binary = WriteRoot(form.get());
    EXPECT_EQ(ToText(binary), sampleText);
    // The converter gives back the very bytes.
    EXPECT_EQ(ToBinary(sampleText), binary);
    // The writing state was on while the properties were defined and is off again afterwards.
    EXPECT_TRUE(form->Panel1->writingSeen);
    EXPECT_FALSE(form->Panel1->ComponentState().Contains(csWriting));
}

TEST_F(FormStreaming, ReadingRebuildsTheFormAndWritesTheSameBytes) {
    // The sample is destroyed at the end of this statement, so nothing below can lean on the
    // original objects.
    const TBytes binary = WriteRoot(MakeSample().get());
    std::unique_ptr<TComponent> root(ReadInto(nullptr, binary));
    auto* form = As<TWForm>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "Form1");
    EXPECT_EQ(form->Caption(), "Sample");
    ASSERT_NE(form->Panel1, nullptr);
    ASSERT_NE(form->Button1, nullptr);
    ASSERT_NE(form->Button2, nullptr);
    ASSERT_NE(form->Timer1, nullptr);
    EXPECT_EQ(form->Timer1->Interval(), 250);
    // Nesting is checked through parent, since the form owns both widgets.
    EXPECT_EQ(form->Panel1->parent, form);
    EXPECT_EQ(form->Button1->parent, form->Panel1);
    EXPECT_EQ(form->Panel1->Font()->Style(), (TWStyles{fsBold, fsUnderline}));
    EXPECT_EQ(form->Panel1->Font()->Color(), 0x0000FF);
    EXPECT_EQ(form->Button1->Caption(), "O'K\r\nnow");
    EXPECT_FALSE(form->Button1->Visible());
    EXPECT_EQ(form->Button1->Ratio(), 1.25);
    EXPECT_EQ(form->Button1->Big(), Int64(1) << 40);
    EXPECT_EQ(form->Button1->Letter(), 'z');
    EXPECT_EQ(form->Button1->data, (TBytes{0, 1, 2, 255}));
    EXPECT_EQ(form->Button1->extra, "more");
    EXPECT_EQ(form->Button2->Left(), -70000);
    // References resolved, the forward one included; events bound to this form.
    EXPECT_EQ(form->Button1->Buddy(), form->Button2);
    ASSERT_EQ(form->Button2->Items()->Count(), 2);
    EXPECT_EQ(form->Button2->Item(0)->Target(), form->Panel1);
    // The second item stored no Width, so this is the starting value of a new item.
    EXPECT_EQ(form->Button2->Item(1)->Width(), 64);
    // Calling the events shows that they reach the new form's counters; a name alone would not
    // prove it.
    form->Button1->OnClick(form->Button1);
    form->Button2->Item(0)->OnClick(nullptr);
    EXPECT_EQ(form->clicks, 1);
    EXPECT_EQ(form->itemClicks, 1);
    EXPECT_EQ(form->Button1->OnClick.Name(), "Button1Click");
    // The same bytes again.
    EXPECT_EQ(WriteRoot(form), binary);
}

TEST_F(FormStreaming, LoadedRunsOnceOnEveryComponentAfterTheWholeForm) {
    std::unique_ptr<TComponent> root(ReadInto(nullptr, WriteRoot(MakeSample().get())));
    auto* form = static_cast<TWForm*>(root.get());
    EXPECT_EQ(form->loadedCount, 1);
    // Panel1, Button1 and Button2 cover a nested widget and both sides of a reference.
    for (TWidget* w : {form->Panel1, form->Button1, form->Button2}) {
        EXPECT_EQ(w->loadedCount, 1) << w->Name();
        EXPECT_TRUE(w->loadingInLoaded) << w->Name();
        // Left was set in the reading state, and that state is gone again by now.
        EXPECT_TRUE(w->readingSeen) << w->Name();
        EXPECT_FALSE(w->ComponentState().Contains(csLoading)) << w->Name();
        EXPECT_FALSE(w->ComponentState().Contains(csReading)) << w->Name();
    }
    // Button2 comes after Button1 in the file, yet Loaded sees the reference.
    EXPECT_EQ(form->Button1->buddyInLoaded, form->Button2);
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
}

TEST_F(FormStreaming, ReadsIntoAnExistingRoot) {
    TWForm form(nullptr);
    // A given root comes back as the result, not a second form.
    EXPECT_EQ(ReadInto(&form, WriteRoot(MakeSample().get())), &form);
    EXPECT_EQ(form.Name(), "Form1");
    // Timer1, Panel1, Button1 and Button2: the form owns the nested Button1 too.
    EXPECT_EQ(form.ComponentCount(), 4);
    EXPECT_EQ(form.Button1->Buddy(), form.Button2);
}

TEST_F(FormStreaming, AFormReadTwiceGetsANameOfItsOwn) {
    const TBytes binary = WriteRoot(MakeSample().get());
    TComponent application(nullptr);
    // The three forms share one owner, and names must be unique within an owner, so the second and
    // third get a suffix.
    TComponent* first = ReadInto(new TWForm(&application), binary);
    TComponent* second = ReadInto(new TWForm(&application), binary);
    TComponent* third = ReadInto(new TWForm(&application), binary);
    EXPECT_EQ(first->Name(), "Form1");
    EXPECT_EQ(second->Name(), "Form1_1");
    EXPECT_EQ(third->Name(), "Form1_2");
    // Each form's references stay within the form.
    EXPECT_EQ(static_cast<TWForm*>(third)->Button1->Buddy(), static_cast<TWForm*>(third)->Button2);
}

TEST_F(FormStreaming, ReferencesAreClearedWhenTheirComponentGoes) {
    std::unique_ptr<TComponent> root(ReadInto(nullptr, WriteRoot(MakeSample().get())));
    auto* form = static_cast<TWForm*>(root.get());
    TWidget* button1 = form->Button1;
    TWidget* button2 = form->Button2;
    // Button1 stood on the panel but is owned by the form, so it lives on and is used below.
    delete form->Panel1;
    EXPECT_EQ(form->Panel1, nullptr);
    // The item itself hears nothing; its widget received the notification and cleared the target.
    EXPECT_EQ(button2->Item(0)->Target(), nullptr);
    delete button2;
    EXPECT_EQ(button1->Buddy(), nullptr);
    EXPECT_EQ(form->Button2, nullptr);
}

// ---- inherited forms ----

class InheritedForms : public FormStreaming {
protected:
    void SetUp() override {
        FormStreaming::SetUp();
        ancestor = MakeSample();
        // Kept so that descendants can be read from the same bytes, while the ancestor object
        // serves for comparison when writing.
        ancestorBytes = WriteRoot(ancestor.get());
    }

    // A descendant read from the ancestor's stream, then changed.
    std::unique_ptr<TWForm2> MakeDescendant() {
        auto form = std::make_unique<TWForm2>(nullptr);
        // The stream's root class is TWForm but the form is a TWForm2. This works because a given
        // root is filled without looking its class up.
        ReadInto(form.get(), ancestorBytes);
        form->SetName("Form2");
        form->Button1->SetCaption("Changed");
        // Changes a value that goes through DefineProperties, where the class itself compares with
        // the ancestor.
        form->Button2->extra = "own";
        auto* button3 = new TWidget(form.get());
        button3->SetName("Button3");
        // A new widget inside an inherited one, so the difference has to reach below the top
        // level.
        button3->SetParentComponent(form->Panel1);
        button3->SetLeft(50);
        // A method that exists in TWForm2 alone, bound to this form.
        button3->OnClick = TNotifyEvent(form.get(), &TWForm2::Button3Click, "Button3Click");
        return form;
    }

    std::unique_ptr<TWForm> ancestor;
    TBytes ancestorBytes;
};

TEST_F(InheritedForms, DescendantWritesOnlyItsDifferences) {
    auto form = MakeDescendant();
    // Timer1 is missing because nothing in it changed; Panel1 appears just to hold its children.
    // Buddy and OnClick of Button1 point into another form than the ancestor's, yet count as
    // equal, so they are not written.
    EXPECT_EQ(ToText(WriteRoot(form.get(), ancestor.get())),
              "inherited Form2: TWForm2\n"
              "  inherited Panel1: TWidget\n"
              "    inherited Button1: TWidget\n"
              "      Caption = 'Changed'\n"
              "    end\n"
              "    object Button3: TWidget\n"
              "      Left = 50\n"
              "      OnClick = Button3Click\n"
              "    end\n"
              "  end\n"
              "  inherited Button2: TWidget\n"
              "    Extra = 'own'\n"
              "  end\n"
              "end\n");
    // Against itself nothing differs: only the root's header remains.
    EXPECT_EQ(ToText(WriteRoot(form.get(), form.get())), "inherited Form2: TWForm2\nend\n");
}

TEST_F(InheritedForms, AncestorThenDescendantStreamRebuildTheDescendant) {
    auto original = MakeDescendant();
    const TBytes ownBytes = WriteRoot(original.get(), ancestor.get());
    TWForm2 form(nullptr);
    TMemoryStream first, second;
    first.WriteBuffer(ancestorBytes.data(), ancestorBytes.size());
    second.WriteBuffer(ownBytes.data(), ownBytes.size());
    first.SetPosition(0);
    second.SetPosition(0);
    // The ancestor's stream must come first: the second one says "inherited" for components that
    // have to exist by then.
    ReadInheritedComponent(&form, {&first, &second});
    // The second stream also replaces the root's name, which the first had set to Form1.
    EXPECT_EQ(form.Name(), "Form2");
    ASSERT_NE(form.Button3, nullptr);
    EXPECT_EQ(form.Button3->parent, form.Panel1);
    EXPECT_EQ(form.Button1->Caption(), "Changed");
    EXPECT_EQ(form.Button1->extra, "more");  // from the ancestor
    EXPECT_EQ(form.Button2->extra, "own");
    form.Button3->OnClick(nullptr);
    EXPECT_EQ(form.button3Clicks, 1);
    // Loaded ran once, after both streams.
    EXPECT_EQ(form.loadedCount, 1);
    EXPECT_EQ(form.Button1->loadedCount, 1);
    EXPECT_EQ(form.Button3->loadedCount, 1);
    // Written in full, without an ancestor, the rebuilt form equals the one the streams came from.
    EXPECT_EQ(WriteRoot(&form), WriteRoot(original.get()));
}

TEST_F(InheritedForms, ChildOrderChangesAreWrittenAsPositions) {
    auto form = MakeDescendant();
    form->Panel1->Move(form->Button3, 0);  // Button3 before the inherited Button1
    const TBytes ownBytes = WriteRoot(form.get(), ancestor.get());
    const String text = ToText(ownBytes);
    // The numbers are positions among the panel's children, starting at 0. Without a change of
    // order, as in the test of differences above, they are left out.
    EXPECT_NE(text.find("    object Button3: TWidget [0]\n"), String::npos) << text;
    EXPECT_NE(text.find("    inherited Button1: TWidget [1]\n"), String::npos) << text;
    TWForm2 copy(nullptr);
    // Two separate reads into one root. The first puts Button1 in place, the second adds Button3
    // and then applies the positions.
    ReadInto(&copy, ancestorBytes);
    ReadInto(&copy, ownBytes);
    EXPECT_EQ(copy.Panel1->kids, (std::vector<TComponent*>{copy.Button3, copy.Button1}));
    // Writing the copy against the same ancestor gives the same differences, positions included.
    EXPECT_EQ(WriteRoot(&copy, ancestor.get()), ownBytes);
}

// ---- references to other roots ----

TEST_F(FormStreaming, ReferenceToAnotherRootWaitsUntilThatRootIsRead) {
    const String formA = "object FormA: TWForm\n  object Button1: TWidget\n    Buddy = FormB.Button9\n  end\nend\n";
    const String formB = "object FormB: TWForm\n  object Button9: TWidget\n  end\nend\n";
    // FormB does not exist yet, so the name cannot be resolved. This is no error: the reference
    // waits and the component carries csFixups.
    std::unique_ptr<TComponent> a(ReadInto(nullptr, ToBinary(formA)));
    TWidget* button1 = static_cast<TWForm*>(a.get())->Button1;
    EXPECT_EQ(button1->Buddy(), nullptr);
    EXPECT_TRUE(button1->ComponentState().Contains(csFixups));
    // Reading the root that was waited for completes the reference in a form read earlier.
    std::unique_ptr<TComponent> b(ReadInto(nullptr, ToBinary(formB)));
    TWidget* button9 = As<TWidget>(b->FindComponent("Button9"));
    EXPECT_EQ(button1->Buddy(), button9);
    EXPECT_FALSE(button1->ComponentState().Contains(csFixups));
    // A reference out of its own root is written with the other root's name in front.
    EXPECT_NE(ToText(WriteRoot(a.get())).find("Buddy = FormB.Button9"), String::npos);
    // The notice that SetBuddy asked for works between roots as well, so no pointer to the freed
    // button remains.
    b.reset();
    EXPECT_EQ(button1->Buddy(), nullptr);

    // A waiting component that goes takes its waiting reference with it.
    std::unique_ptr<TComponent> again(ReadInto(nullptr, ToBinary(formA)));
    again.reset();
    b.reset(ReadInto(nullptr, ToBinary(formB)));  // ASan: nothing left to point at the freed form
}

TEST_F(FormStreaming, ReferenceToAGlobalComponentResolvesAtOnce) {
    // Static, so that the finder can use it without capturing anything.
    static TComponent* global = nullptr;
    std::unique_ptr<TComponent> b(
        ReadInto(nullptr, ToBinary("object FormB: TWForm\n  object Button9: TWidget\n  end\nend\n")));
    global = b.get();
    const TFindGlobalComponent finder = [](const String& name) {
        return global && name == global->Name() ? global : nullptr;
    };
    // The finder lets the reader look up a root by name, here FormB, which is already complete
    // when FormA is read.
    RegisterFindGlobalComponentProc(finder);
    std::unique_ptr<TComponent> a(ReadInto(
        nullptr, ToBinary("object FormA: TWForm\n  object Button1: TWidget\n    Buddy = FormB.Button9\n  end\nend\n")));
    // Taken out before the checks, so a failing check cannot leave the finder behind for other
    // tests.
    UnregisterFindGlobalComponentProc(finder);
    global = nullptr;
    EXPECT_EQ(static_cast<TWForm*>(a.get())->Button1->Buddy(), b->FindComponent("Button9"));
}

TEST_F(FormStreaming, ReadComponentsReadsASequenceOfComponents) {
    TWForm source(nullptr);
    auto* one = new TWTimer(&source);
    one->SetName("TimerA");
    one->SetInterval(1);
    auto* two = new TWTimer(&source);
    two->SetName("TimerB");
    TMemoryStream stream;
    {
        TWriter writer(stream);
        // WriteDescendent is not used here, so the test names the root itself before it writes
        // single components.
        writer.SetRoot(&source);
        for (TComponent* c : {static_cast<TComponent*>(one), static_cast<TComponent*>(two)}) {
            // Each component of the sequence has a signature of its own.
            writer.WriteSignature();
            writer.WriteComponent(c);
        }
        // Marks the end of the sequence; ReadComponents reads on until it meets this.
        writer.WriteListEnd();
    }
    stream.SetPosition(0);
    TWForm target(nullptr);
    std::vector<String> seen;
    // The callback gets the components in stream order, with their names already set.
    TReader(stream).ReadComponents(&target, &target, [&](TComponent* c) { seen.push_back(c->Name()); });
    EXPECT_EQ(seen, (std::vector<String>{"TimerA", "TimerB"}));
    EXPECT_EQ(target.Timer1, nullptr);  // no such name: the field stays empty
    EXPECT_EQ(static_cast<TWTimer*>(target.FindComponent("TimerA"))->Interval(), 1);
    EXPECT_EQ(target.ComponentCount(), 2);
}

// ---- bad input ----

struct TBadForm {
    // A label for failure messages, since the cases share one loop.
    const char* what;
    const char* text;
    // Compared with ClassName() of the caught exception, so a base class in its place would fail
    // the case.
    const char* errorClass;
    const char* message;
};

// Property errors name the component and the path to the property, down to an item's index as in
// Panel1.Items[0].Bogus. Errors about a class, a component's name or a missing ancestor have no
// such prefix. The duplicate differs in letter case alone, because names ignore case.
const TBadForm badForms[] = {
    {"unknown property", "object Form1: TWForm\n  Bogus = 1\nend\n", "EReadError",
     "Error reading Form1.Bogus: Property Bogus does not exist"},
    {"unknown sub-property", "object Form1: TWForm\n  object Panel1: TWidget\n    Font.Nme = 'x'\n  end\nend\n",
     "EReadError", "Error reading Panel1.Font.Nme: Property Nme does not exist"},
    {"path through a value", "object Form1: TWForm\n  object Panel1: TWidget\n    Left.X = 1\n  end\nend\n",
     "EReadError", "Error reading Panel1.Left.X: Invalid property path"},
    {"unknown class", "object Form1: TWForm\n  object Panel1: TNope\n  end\nend\n", "EClassNotFound",
     "Class TNope not found"},
    {"not a component class", "object Form1: TWForm\n  object Panel1: TWFont\n  end\nend\n", "EInvalidCast",
     "Invalid class typecast"},
    {"unknown enum value", "object Form1: TWForm\n  object Panel1: TWidget\n    Shape = wsOval\n  end\nend\n",
     "EReadError", "Error reading Panel1.Shape: Invalid property value"},
    {"wrong kind of value", "object Form1: TWForm\n  object Panel1: TWidget\n    Left = 'x'\n  end\nend\n",
     "EReadError", "Error reading Panel1.Left: Invalid property value"},
    {"unknown colour", "object Form1: TWForm\n  object Panel1: TWidget\n    Font.Color = clPurple\n  end\nend\n",
     "EReadError", "Error reading Panel1.Font.Color: Invalid property value"},
    {"unknown set element",
     "object Form1: TWForm\n  object Panel1: TWidget\n    Font.Style = [fsBold, fsBlink]\n  end\nend\n", "EReadError",
     "Error reading Panel1.Font.Style: Invalid property value"},
    {"unknown method", "object Form1: TWForm\n  object Panel1: TWidget\n    OnClick = Nowhere\n  end\nend\n",
     "EMethodNotFound", "Error reading Panel1.OnClick: Method Nowhere not found"},
    {"reference of the wrong class",
     "object Form1: TWForm\n  object Timer1: TWTimer\n  end\n  object Panel1: TWidget\n    Buddy = Timer1\n  "
     "end\nend\n",
     "EReadError", "Error reading Panel1.Buddy: Invalid property value"},
    {"bad property in an item",
     "object Form1: TWForm\n  object Panel1: TWidget\n    Items = <\n      item\n        Bogus = 1\n      end>\n  "
     "end\nend\n",
     "EReadError", "Error reading Panel1.Items[0].Bogus: Property Bogus does not exist"},
    {"collection value for a plain sub-object",
     "object Form1: TWForm\n  object Panel1: TWidget\n    Font = <>\n  end\nend\n", "EReadError",
     "Error reading Panel1.Font: Invalid property value"},
    {"duplicate name", "object Form1: TWForm\n  object Panel1: TWidget\n  end\n  object panel1: TWidget\n  end\nend\n",
     "EComponentError", "A component named panel1 already exists"},
    {"missing ancestor", "object Form1: TWForm\n  inherited Ghost: TWidget\n  end\nend\n", "EReadError",
     "Ancestor for 'Ghost' not found"},
    {"bad binary data", "object Form1: TWForm\n  object Panel1: TWidget\n    Data = 'x'\n  end\nend\n", "EReadError",
     "Error reading Panel1.Data: Invalid property value"},
};

TEST_F(FormStreaming, BadFormsRaiseTheRightErrorAndLeaveNothingBehind) {
    for (const TBadForm& bad : badForms) {
        // The conversion has to accept the text, so that the fault is met by the reader.
        const TBytes binary = ToBinary(bad.text);
        TWForm form(nullptr);
        try {
            ReadInto(&form, binary);
            ADD_FAILURE() << bad.what << ": no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.ClassName(), bad.errorClass) << bad.what;
            EXPECT_EQ(e.Message(), bad.message) << bad.what;
        }
        // Also covers components read in full before the fault, such as Timer1 in the case of the
        // wrong reference class.
        EXPECT_EQ(form.ComponentCount(), 0) << bad.what;
        EXPECT_EQ(form.Panel1, nullptr) << bad.what;
        EXPECT_TRUE(form.kids.empty()) << bad.what;
        // A root that was given stays alive and must not be left in the loading state.
        EXPECT_FALSE(form.ComponentState().Contains(csLoading)) << bad.what;
        // A root the reader makes itself goes too (the ASan build checks).
        EXPECT_THROW(ReadInto(nullptr, binary), Exception) << bad.what;
    }
}

TEST_F(FormStreaming, RootOfAnUnknownClassRaises) {
    // Read into an existing root, the root's class name is not looked up:
    // an inherited form's root reads its ancestors' streams.
    const TBytes binary = ToBinary("object Form1: TNope\nend\n");
    try {
        ReadInto(nullptr, binary);
        FAIL() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNope not found");
    }
    TWForm form(nullptr);
    // The same bytes succeed here, where the root's class is already settled by the object.
    EXPECT_EQ(ReadInto(&form, binary), &form);
}

TEST_F(FormStreaming, EveryTruncationRaisesAndLeavesNothingBehind) {
    const TBytes binary = WriteRoot(MakeSample().get());
    // Covers each proper prefix, from no bytes at all up to one byte short; the full length is
    // left out because it reads without error.
    for (size_t size = 0; size < binary.size(); ++size) {
        const TBytes cut(binary.begin(), binary.begin() + size);
        TWForm form(nullptr);
        EXPECT_THROW(ReadInto(&form, cut), Exception) << size;
        EXPECT_EQ(form.ComponentCount(), 0) << size;
        // Once Button1 is read, this field has been set, so the clean-up must clear fields as well
        // as delete components.
        EXPECT_EQ(form.Button1, nullptr) << size;
        EXPECT_THROW(ReadInto(nullptr, cut), Exception) << size;
    }
}

TEST_F(FormStreaming, DamagedBytesRaiseOrReadButNeverCrash) {
    const TBytes binary = WriteRoot(MakeSample().get());
    int raised = 0;
    for (size_t i = 0; i < binary.size(); ++i)
        for (Byte value : {Byte(binary[i] ^ 0xFF), Byte(0x00), Byte(0x7F)}) {
            // A fresh copy each time, so exactly one byte is changed. A replacement may equal the
            // old byte, such as 0 for 0; the stream is then intact and must simply read.
            TBytes damaged = binary;
            damaged[i] = value;
            // Any error of ours is fine; anything else escapes and fails the test.
            try {
                // Owned by the smart pointer, so the tree is freed even if writing it raises.
                std::unique_ptr<TComponent> root(ReadInto(nullptr, damaged));
                EXPECT_FALSE(WriteRoot(root.get()).empty()) << i;  // what was read writes again
            } catch (const Exception&) {
                ++raised;
            }
        }
    // Guards the loop itself: if no damage ever raised, the readings would show little.
    EXPECT_GT(raised, 0);
}

}  // namespace
