// Binary form files from outside, read as components: every property kind,
// children, collections, references, events and defined properties. Reading
// may raise, but must never crash, hang, leak or leave a dangling pointer.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

// Each input is copied into a stream, read as a component tree and, if that succeeds, written out
// again. The classes here give the reader targets of different kinds: a nested object, collection
// items, a reference to another component, events, and a text and a binary property defined by
// hand. They are registered during static initialization, before the first input arrives. An input
// that raises Exception simply ends its run.
enum TFzKind { fkOne, fkTwo, fkThree };
QZ_ENUM_NAMES(TFzKind, fkOne, fkTwo, fkThree)

class TFzFont : public TPersistent {
    QZ_OBJECT(TFzFont, TPersistent)
public:
    const String& Name() const { return FName; }
    void SetName(const String& value) { FName = value; }
    TSet<TFzKind> Kinds() const { return FKinds; }
    void SetKinds(TSet<TFzKind> value) { FKinds = value; }

private:
    String FName;
    TSet<TFzKind> FKinds;
};
QZ_PUBLISHED(TFzFont, TPersistent) {
    prop("Name", &T::Name, &T::SetName).def("");
    prop("Kinds", &T::Kinds, &T::SetKinds).def({});
}

// Created by the collection in TFzWidget, which is given this class directly; that is why it is
// not in the RegisterClasses list.
class TFzItem : public TCollectionItem {
    QZ_OBJECT(TFzItem, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    Integer Value() const { return FValue; }
    void SetValue(Integer value) { FValue = value; }
    TNotifyEvent OnClick;

private:
    Integer FValue = 0;
};
QZ_PUBLISHED(TFzItem, TCollectionItem) {
    prop("Value", &T::Value, &T::SetValue).def(0);
    prop("OnClick", &T::OnClick);
}

// Owns its font and items but not its buddy, which is another component that may be freed first.
class TFzWidget : public TComponent {
    QZ_OBJECT(TFzWidget, TComponent)
public:
    using TComponent::TComponent;
    Integer Left() const { return FLeft; }
    void SetLeft(Integer value) { FLeft = value; }
    TFzKind Kind() const { return FKind; }
    void SetKind(TFzKind value) { FKind = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    double Ratio() const { return FRatio; }
    void SetRatio(double value) { FRatio = value; }
    Int64 Big() const { return FBig; }
    void SetBig(Int64 value) { FBig = value; }
    char Letter() const { return FLetter; }
    void SetLetter(char value) { FLetter = value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { FCaption = value; }
    TFzFont* Font() const { return FFont.get(); }
    TCollection* Items() const { return FItems.get(); }
    TFzWidget* Buddy() const { return FBuddy; }
    // Withdraws the request from the old buddy before asking the new one to report its
    // destruction; either may be null. Without the request, FBuddy would be left pointing at a
    // freed widget.
    void SetBuddy(TFzWidget* value) {
        if (FBuddy) FBuddy->RemoveFreeNotification(this);
        FBuddy = value;
        if (FBuddy) FBuddy->FreeNotification(this);
    }
    TNotifyEvent OnClick;

    // Only the root passes on children, and it passes on every component it owns; a nested widget
    // offers none, even if it owns some.
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        if (root == this)
            for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }

protected:
    // Completes SetBuddy: when the buddy is removed, the reference is cleared. The inherited call
    // comes first so that the base class does its own bookkeeping.
    void Notification(TComponent* component, TOperation operation) override {
        inherited::Notification(component, operation);
        if (operation == opRemove && component == FBuddy) FBuddy = nullptr;
    }
    void DefineProperties(TFiler& filer) override {
        // The last argument is the condition for having data to write: a non-empty string here, a
        // size above zero for the binary property below.
        filer.DefineProperty(
            "Extra", [this](TReader& r) { FExtra = r.ReadString(); }, [this](TWriter& w) { w.WriteString(FExtra); },
            !FExtra.empty());
        filer.DefineBinaryProperty(
            "Data",
            [this](TStream& s) {
                // Emptied first, so that a second "Data" in the same input replaces the bytes
                // instead of mixing with them.
                FData.SetSize(0);
                FData.CopyFrom(s, 0);
            },
            [this](TStream& s) { s.CopyFrom(FData, 0); }, FData.Size() > 0);
    }

private:
    Integer FLeft = 0;
    TFzKind FKind = fkOne;
    bool FVisible = true;
    double FRatio = 0;
    Int64 FBig = 0;
    char FLetter = 'a';
    String FCaption;
    String FExtra;
    TMemoryStream FData;
    std::unique_ptr<TFzFont> FFont = std::make_unique<TFzFont>();
    std::unique_ptr<TCollection> FItems = std::make_unique<TCollection>(TFzItem::StaticClass());
    TFzWidget* FBuddy = nullptr;
};
// Each def value equals the value its field starts with, such as 'a' for Letter; change the two
// together.
QZ_PUBLISHED(TFzWidget, TComponent) {
    prop("Left", &T::Left, &T::SetLeft);
    prop("Kind", &T::Kind, &T::SetKind).def(fkOne);
    prop("Visible", &T::Visible, &T::SetVisible).def(true);
    prop("Ratio", &T::Ratio, &T::SetRatio);
    prop("Big", &T::Big, &T::SetBig);
    prop("Letter", &T::Letter, &T::SetLetter).def('a');
    prop("Caption", &T::Caption, &T::SetCaption).def("");
    // Font and Items have a getter and no setter, so reading can fill the objects the widget made
    // but not replace them.
    prop("Font", &T::Font);
    prop("Items", &T::Items);
    prop("Buddy", &T::Buddy, &T::SetBuddy);
    prop("OnClick", &T::OnClick);
}

// Serves as a root whose published method gives the OnClick events a name to refer to; the empty
// body is enough, as nothing here fires them.
class TFzForm : public TFzWidget {
    QZ_OBJECT(TFzForm, TFzWidget)
public:
    using TFzWidget::TFzWidget;
    void Clicked(TObject*) {}
};
QZ_PUBLISHED(TFzForm, TFzWidget) { method("Clicked", &T::Clicked); }

// The variable exists for its initializer, which runs the registration once when the program
// loads.
const bool registered = [] {
    RegisterClasses({TFzForm::StaticClass(), TFzWidget::StaticClass(), TFzFont::StaticClass()});
    return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    // Writing left the position at the end, where the reader would find nothing.
    stream.SetPosition(0);
    try {
        TReader reader(stream);
        // The root is owned from here on, so it is freed even when writing it raises.
        std::unique_ptr<TComponent> root(reader.ReadRootComponent(nullptr));
        // What was read must write again.
        TMemoryStream out;
        // The second pass runs the getters, GetChildren and the write side of DefineProperties on
        // whatever state the input produced.
        TWriter writer(out);
        writer.WriteRootComponent(root.get());
    } catch (const Exception&) {}
    return 0;
}
