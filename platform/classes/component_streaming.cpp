// The component half of form files: components with their published
// properties, children, collections and references, read and written through
// the value layer of TReader and TWriter.
#include <algorithm>
#include <any>
#include <mutex>
#include <unordered_set>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/filer.h"
#include "platform/classes/properties.h"
#include "platform/classes/root_names.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

namespace {

// A reference property whose component is found by name once the names exist.
struct TFixup {
    // The object that has the property. It may be a sub-object or a collection item, which is why
    // the component is kept beside it.
    TPersistent* Instance;
    TComponent* Holder;  // the component Instance belongs to (itself, or the owner of a sub-object)
    const TPropInfo* Prop;
    // As read, such as Button1 or Form2.Button1; it is split at the dots only when it is resolved.
    String Path;
};

// The state of one read, kept on the reader. Created holds what a failed read must free; Loaded
// also holds inherited components that were there before and only had properties changed.
struct TComponentFixups : TReaderFixups {
    std::vector<TFixup> References;
    std::vector<TComponent*> Loaded;                   // in reading order, parents first
    std::vector<TComponent*> Created;                  // made by this read, in reading order
    // Becomes the Holder of references found in sub-objects and collection items. ReadData sets it
    // for each component and puts the old one back.
    TComponent* Current = nullptr;                     // the component whose properties are being read
    bool ErrorNamed = false;                           // the error on its way out names its property already
    std::vector<TComponent*>* SharedLoaded = nullptr;  // set: Loaded is left to the caller
};

// References whose target root was not there when their own read ended, shared by the whole
// program. A component holding one carries csFixups, which makes its destructor take the entry
// out.
struct TGlobalFixups {
    std::mutex Lock;
    std::vector<TFixup> Pending;
};

TGlobalFixups& GlobalFixups() {
    static TGlobalFixups fixups;
    return fixups;
}

[[noreturn]] void ThrowInvalidPropertyValue() { throw EReadError("Invalid property value"); }

// A Variant property's value: Null or one simple value.
Variant ReadVariantValue(TReader& reader) {
    // NextValue only looks at the marker, and the typed read in each case consumes it. Null has
    // nothing after its marker, so ReadValue alone takes it.
    switch (reader.NextValue()) {
        case vaNull: reader.ReadValue(); return Null();
        case vaFalse:
        case vaTrue: return Variant(reader.ReadBoolean());
        case vaInt8:
        case vaInt16:
        case vaInt32: return Variant(reader.ReadInteger());
        case vaInt64: return Variant(reader.ReadInt64());
        case vaDate: {
            Variant date;
            // Sets the type explicitly, so the value stays a date and WriteVariantValue writes it
            // as one again.
            date.SetFloat(varDate, static_cast<double>(reader.ReadFloat()));
            return date;
        }
        case vaExtended:
        case vaSingle:
        case vaCurrency: return Variant(static_cast<double>(reader.ReadFloat()));
        case vaString:
        case vaLString:
        case vaWString:
        case vaUTF8String: return Variant(reader.ReadString());
        default: ThrowInvalidPropertyValue();
    }
}

void WriteVariantValue(TWriter& writer, const Variant& value) {
    // Boolean, date and currency are tested before the general ordinal and float groups, so that
    // each keeps its own marker in the file.
    const TVarType type = VarType(value);
    if (VarIsNull(value)) writer.WriteValue(vaNull);
    else if (type == varBoolean) writer.WriteBoolean(value.AsBoolean());
    else if (type == varDate) writer.WriteDate(value.AsDateTime());
    else if (type == varCurrency) writer.WriteCurrency(value.AsCurrency());
    else if (VarIsOrdinal(value)) writer.WriteInteger(value.AsInt64());
    else if (VarIsFloat(value)) writer.WriteFloat(value.AsDouble());
    else if (VarIsStr(value)) writer.WriteString(value.AsString());
    else throw EWriteError("Invalid property value");
}

// Values of one type and equal; arrays are never written, so never compared.
bool SameVariantValue(const Variant& a, const Variant& b) {
    // The types come first: Integer 1 and Double 1.0 may compare equal but are written
    // differently, so here they count as different.
    if (VarType(a) != VarType(b) || VarIsArray(a)) return false;
    return VarIsNull(a) || VarIsEmpty(a) || a == b;
}

// Form2.Button1 gives two parts. The result is never empty, since an empty path gives one empty
// part; callers rely on this when they use parts[0] and back().
std::vector<String> SplitPath(const String& path) {
    std::vector<String> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot == String::npos ? String::npos : dot - start));
        if (dot == String::npos) return parts;
        start = dot + 1;
    }
}

String InstanceName(const TPersistent* instance) {
    String name = instance->GetNamePath();
    return name.empty() ? instance->ClassName() : name;
}

// The component a reference names: a component of `root`, the root itself,
// or "Root.Name" for a component of another root found by name.
TComponent* ResolveReference(TComponent* root, const String& path) {
    // With Form1 as root, Button1 is looked up among its components, then compared with the root's
    // own name, then sought among the global components. Form2.Button1 skips the first step: Form2
    // is found globally and Button1 within it. A part that is not found ends the walk with null.
    const std::vector<String> parts = SplitPath(path);
    if (root && parts.size() == 1)
        if (TComponent* c = root->FindComponent(parts[0])) return c;
    TComponent* c = root && SameText(root->Name(), parts[0]) ? root : FindGlobalComponent(parts[0]);
    for (size_t i = 1; c && i < parts.size(); ++i) c = c->FindComponent(parts[i]);
    return c;
}

// How a reference to `c` is written from a form whose root is `lookupRoot`.
String ReferencePath(const TComponent* c, const TComponent* lookupRoot) {
    // From Form1 its own Button1 is written as Button1, and one owned by Form2 as Form2.Button1. A
    // component whose owner is missing or unnamed can only go by its own name.
    const TComponent* owner = c->Owner();
    if (c == lookupRoot || !owner || owner == lookupRoot || owner->Name().empty()) return c->Name();
    return owner->Name() + "." + c->Name();
}

bool SameReference(const TComponent* a, const TComponent* aRoot, const TComponent* b, const TComponent* bRoot) {
    // The two components live in different trees, so their pointers can't be compared. Null equals
    // only null, and a root equals only the other root, whatever their names; the rest are equal
    // when they would be written as the same path.
    if (!a || !b) return a == b;
    if (a == aRoot || b == bRoot) return a == aRoot && b == bRoot;
    return SameText(ReferencePath(a, aRoot), ReferencePath(b, bRoot));
}

std::vector<String> SetNames(const TEnumInfo& elements, UInt64 bits) {
    std::vector<std::pair<int, String>> members;
    for (int i = 0; i < elements.Count(); ++i) {
        const int value = elements.Value(i);
        // The range test guards the shift, which is undefined from 64 up. Bits 5 (binary 101)
        // picks the elements with values 0 and 2.
        if (value >= 0 && value < 64 && (bits >> value) & 1) members.emplace_back(value, elements.Name(i));
    }
    // Sorted by value, so the order in the file does not hang on the order in which the
    // enumeration lists its elements.
    std::sort(members.begin(), members.end());
    std::vector<String> names;
    for (auto& member : members) names.push_back(std::move(member.second));
    return names;
}

std::vector<Byte> BytesOf(const TMemoryStream& stream) {
    // Copies the bytes, so the result outlives the stream.
    const Byte* data = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(data, data + stream.Size());
}

}  // namespace

// Keeps a second instance of a form from hiding the first in global lookups. If Form1 and Form1_1
// are taken, the result is Form1_2. An empty name comes back unchanged, and a name found to belong
// to root itself is not taken.
String UniqueRootName(TComponent* root, const String& name) {
    auto taken = [root](const String& candidate) {
        TComponent* other = root->Owner() ? root->Owner()->FindComponent(candidate) : nullptr;
        if (!other) other = FindGlobalComponent(candidate);
        return other && other != root;
    };
    if (name.empty() || !taken(name)) return name;
    for (int i = 1;; ++i) {
        const String candidate = name + "_" + std::to_string(i);
        if (!taken(candidate)) return candidate;
    }
}

// TComponent names this class a friend; through it the free functions here reach a component's
// state and its list of owned components.
class TComponentStreaming {
public:
    static TComponentFixups& Fixups(TReader& reader) {
        if (!reader.Fixups()) reader.SetFixups(std::make_unique<TComponentFixups>());
        // The cast needs whoever calls SetFixups beforehand to store a TComponentFixups, as
        // ReadInheritedComponent does.
        return static_cast<TComponentFixups&>(*reader.Fixups());
    }
    static TComponentState& State(TComponent* c) { return c->FComponentState; }
    // Compares pointers and never looks into c, so it can be asked about a component that may have
    // been freed.
    static bool Owns(const TComponent* owner, const TComponent* c) {
        return std::find(owner->FComponents.begin(), owner->FComponents.end(), c) != owner->FComponents.end();
    }
    static void DefineProperties(TPersistent* instance, TFiler& filer) { instance->DefineProperties(filer); }

    static void ReadPropValue(TReader& reader, TPersistent* instance, const TPropInfo& prop);
    static void ResolveFixups(TReader& reader, TComponentFixups& fixups);
    static void FinishLoading(TComponentFixups& fixups);
    static void LoadAll(const std::vector<TComponent*>& loaded);
    static void Discard(TComponentFixups& fixups, TComponent* owner);
    static void ResolveGlobalFixups(TComponent* loadedRoot);

    static void WriteProperty(TWriter& writer, TPersistent* instance, const TPropInfo& prop);
    static void WriteChild(TWriter& writer, TComponent* child, TComponent* ancestor);
    static bool SameCollections(TWriter& writer, TCollection* a, TCollection* b);
};

// ---------------------------------------------------------------- reading

void TComponentStreaming::ReadPropValue(TReader& reader, TPersistent* instance, const TPropInfo& prop) {
    switch (prop.Kind()) {
        case tkInteger:
            // An integer may stand in the file as a named constant. It is readable only if the
            // property names an ident type, a converter is registered for that type and the
            // converter knows the word.
            if (reader.NextValue() == vaIdent) {
                const String ident = reader.ReadIdent();
                const TIdentToInt identToInt = FindIdentToInt(prop.IdentType());
                Integer value = 0;
                if (prop.IdentType().empty() || !identToInt || !identToInt(ident, value)) ThrowInvalidPropertyValue();
                prop.SetOrd(instance, value);
            } else {
                prop.SetOrd(instance, reader.ReadInteger());
            }
            break;
        // The cast keeps characters above 127 from turning negative: byte E9 hex is stored as 233,
        // not -23.
        case tkChar: prop.SetOrd(instance, static_cast<unsigned char>(reader.ReadChar())); break;
        case tkEnumeration:
            // Booleans are enumerations to the property system but have markers of their own in
            // the file, not identifiers.
            if (prop.EnumType() == &BooleanInfo()) {
                prop.SetOrd(instance, reader.ReadBoolean());
            } else {
                const int value = GetEnumValue(*prop.EnumType(), reader.ReadIdent());
                if (value < 0) ThrowInvalidPropertyValue();
                prop.SetOrd(instance, value);
            }
            break;
        case tkSet: {
            // Elements with values 0 and 2 give 1 | 4 = 5. An unknown name comes back negative and
            // is refused with the values that have no bit in 64.
            UInt64 bits = 0;
            for (const String& name : reader.ReadSet()) {
                const int value = GetEnumValue(*prop.EnumType(), name);
                if (value < 0 || value >= 64) ThrowInvalidPropertyValue();
                bits |= UInt64(1) << value;
            }
            prop.SetOrd(instance, static_cast<Int64>(bits));
            break;
        }
        case tkFloat: prop.SetFloat(instance, reader.ReadFloat()); break;
        case tkString: prop.SetStr(instance, reader.ReadString()); break;
        case tkInt64: prop.SetOrd(instance, reader.ReadInt64()); break;
        case tkVariant: prop.SetVariant(instance, ReadVariantValue(reader)); break;
        case tkMethod: {
            // Nil is written where a descendant dropped an inherited handler; the empty any clears
            // it.
            if (reader.NextValue() == vaNil) {
                reader.ReadValue();
                prop.SetMethod(instance, std::any());
                break;
            }
            const String name = reader.ReadIdent();
            // Handlers are methods of the root's class, not of the component that has the event,
            // so the name is looked up there and bound to the root object.
            const TPublishedMethod* method =
                reader.Root() ? FindPublishedMethod(reader.Root()->ClassType(), name) : nullptr;
            if (!method) throw EMethodNotFound("Method " + name + " not found");
            if (!prop.SetMethod(instance, method->Bind(reader.Root()))) ThrowInvalidPropertyValue();
            break;
        }
        case tkClass:
            if (prop.IsReference()) {
                if (reader.NextValue() == vaNil) {
                    reader.ReadValue();
                    prop.SetObject(instance, nullptr);
                    break;
                }
                if (reader.NextValue() != vaIdent) ThrowInvalidPropertyValue();
                // The target may stand further on in the file, so only its name is noted here;
                // ResolveFixups sets the property when the components have been read.
                TComponentFixups& fixups = Fixups(reader);
                TComponent* holder = fixups.Current ? fixups.Current : As<TComponent>(instance);
                fixups.References.push_back({instance, holder, &prop, reader.ReadIdent()});
            } else {
                // Of the sub-objects only collections arrive as one value. The properties of
                // others come under dotted names, which ReadProperty walks itself.
                TCollection* collection = As<TCollection>(prop.GetObject(instance));
                if (!collection || reader.NextValue() != vaCollection) ThrowInvalidPropertyValue();
                reader.ReadCollection(collection);
            }
            break;
        case tkUnknown: ThrowInvalidPropertyValue();
    }
}

void TReader::ReadProperty(TPersistent* instance) {
    TComponentFixups& fixups = TComponentStreaming::Fixups(*this);
    const String fullName = ReadStr();
    fixups.ErrorNamed = false;
    try {
        const std::vector<String> parts = SplitPath(fullName);
        TPersistent* target = instance;
        // Walks all parts but the last: for Font.Size the object behind Font becomes the target
        // and Size is looked up in it.
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            const TPropInfo* prop = GetPropInfo(target, parts[i]);
            if (!prop) throw EReadError("Property " + parts[i] + " does not exist");
            // A reference is not walked through, since that would change a different component
            // instead of a part of this one.
            TPersistent* sub = prop->Kind() == tkClass && !prop->IsReference()
                                   ? static_cast<TPersistent*>(prop->GetObject(target))
                                   : nullptr;
            if (!sub) throw EReadError("Invalid property path");
            target = sub;
        }
        const String& name = parts.back();
        if (const TPropInfo* prop = GetPropInfo(target, name)) {
            TComponentStreaming::ReadPropValue(*this, target, *prop);
        } else {
            // The name is not published, so the object's DefineProperties may claim it.
            // PropHandled tells whether it did; data nobody claimed can't be skipped and raises.
            SetPropName(name);
            target->DefineProperties(*this);
            if (!PropHandled()) throw EReadError("Property " + name + " does not exist");
        }
    } catch (Exception& e) {
        // Properties nest: an item's property is read inside its collection's property. The
        // innermost call puts its path into the message and sets the flag, so the outer calls pass
        // the error on without a second prefix.
        if (!fixups.ErrorNamed) {
            e.SetMessage("Error reading " + InstanceName(instance) + "." + fullName + ": " + e.Message());
            fixups.ErrorNamed = true;
        }
        throw;
    }
}

void TReader::ReadCollection(TCollection* collection) {
    CheckValue(vaCollection);
    collection->BeginUpdate();
    // Runs on an exception too, so the update count is balanced. However many items are read, the
    // collection announces one change.
    TScopeExit endUpdate([collection] { collection->EndUpdate(); });
    // The file's items replace the present ones, including those the constructor or an ancestor's
    // stream made.
    collection->Clear();
    while (!EndOfList()) {
        const TValueType next = NextValue();
        if (next == vaInt8 || next == vaInt16 || next == vaInt32) ReadInteger();  // an order, not kept
        TCollectionItem* item = collection->Add();
        // A half-read item does not stay in the collection.
        const TScopeFail dropItem([item] { delete item; });
        ReadListBegin();
        while (!EndOfList()) ReadProperty(item);
        ReadListEnd();
    }
    ReadListEnd();
}

void TReader::ReadData(TComponent* instance) {
    TComponentFixups& fixups = TComponentStreaming::Fixups(*this);
    // Children are read by recursion through ReadComponent and ReadState, so the reader's current
    // component, owner and parent are put back when this level ends, also after an error.
    TComponent* const oldCurrent = fixups.Current;
    TComponent* const oldOwner = Owner();
    TComponent* const oldParent = Parent();
    TScopeExit restore([&] {
        fixups.Current = oldCurrent;
        SetOwner(oldOwner);
        SetParent(oldParent);
    });
    // A component's body is two lists, the properties and then the children, each with its own end
    // mark.
    fixups.Current = instance;
    while (!EndOfList()) ReadProperty(instance);
    ReadListEnd();
    // Children are owned by the root but sit in this component: a button on a panel belongs to the
    // form and has the panel as parent.
    SetOwner(Root() ? Root() : instance);
    SetParent(instance);
    while (!EndOfList()) ReadComponent(nullptr);
    ReadListEnd();
}

TComponent* TReader::ReadComponent(TComponent* component) {
    TComponentFixups& fixups = TComponentStreaming::Fixups(*this);
    TFilerFlags flags;
    Integer position = 0;
    ReadPrefix(flags, position);
    const String className = ReadStr();
    const String name = ReadStr();
    TComponent* result = component;
    bool created = false;
    if (!result) {
        // The component was made earlier, by an ancestor's stream or a constructor. It is found by
        // name, and this stream only changes it.
        if (flags.Contains(ffInherited)) {
            result = Owner() ? Owner()->FindComponent(name) : nullptr;
            if (!result) throw EReadError("Ancestor for '" + name + "' not found");
        } else {
            result = CreateComponent(FindClass(className), Owner());
            created = true;
        }
    }
    try {
        TComponentState& state = result->FComponentState;
        // Set before the name, the parent or any property, so that setters can tell a read from a
        // change made by the program.
        state.Include(csLoading);
        state.Include(csReading);
        if (flags.Contains(ffInline)) state.Include(csInline);
        if (created) {
            // Name and parent come before the properties, so setters run on a component already in
            // its place.
            result->SetName(name);
            if (result->HasParent() && Parent()) result->SetParentComponent(Parent());
            // Listed before its own children are read, so parents come first in both lists.
            fixups.Created.push_back(result);
            fixups.Loaded.push_back(result);
        } else if (std::find(fixups.Loaded.begin(), fixups.Loaded.end(), result) == fixups.Loaded.end()) {
            // Entered once, because each entry leads to a call of Loaded.
            fixups.Loaded.push_back(result);
        }
        result->ReadState(*this);
        // The position is relative to the parent's children, so the child is moved once it has
        // been read and has joined them.
        if (flags.Contains(ffChildPos) && Parent()) Parent()->SetChildOrder(result, position);
    } catch (...) {
        if (created) {
            // Every trace of the component goes before it is freed, since Discard walks these
            // lists later on the way out. Children it had already read stay in Created, for
            // Discard to deal with.
            auto forget = [result](std::vector<TComponent*>& list) {
                list.erase(std::remove(list.begin(), list.end(), result), list.end());
            };
            forget(fixups.Created);
            forget(fixups.Loaded);
            auto& refs = fixups.References;
            refs.erase(
                std::remove_if(refs.begin(), refs.end(), [result](const TFixup& f) { return f.Holder == result; }),
                refs.end());
            delete result;
        }
        throw;
    }
    return result;
}

void TComponentStreaming::ResolveFixups(TReader& reader, TComponentFixups& fixups) {
    // The list is taken out whole and left empty, so the setters called below work on a reader
    // with no old references in it.
    std::vector<TFixup> references = std::move(fixups.References);
    fixups.References.clear();
    std::vector<TFixup> waiting;
    for (const TFixup& fixup : references) {
        TComponent* target = ResolveReference(reader.LookupRoot(), fixup.Path);
        if (!target) {
            // Without a holder no destructor could withdraw the reference, so it is dropped
            // instead of left waiting.
            if (fixup.Holder) waiting.push_back(fixup);
            continue;
        }
        // Tested before SetObject, which gets the target as a plain component and must have one of
        // the property's class.
        if (!target->InheritsFrom(fixup.Prop->PropClass()))
            throw EReadError("Error reading " + InstanceName(fixup.Instance) + "." + fixup.Prop->Name() +
                             ": Invalid property value");
        fixup.Prop->SetObject(fixup.Instance, target);
    }
    if (waiting.empty()) return;
    TGlobalFixups& global = GlobalFixups();
    std::lock_guard<std::mutex> guard(global.Lock);
    for (const TFixup& fixup : waiting) {
        // From here on the holder's destructor calls RemoveFixupReferences, so no entry outlives
        // its component.
        State(fixup.Holder).Include(csFixups);
        global.Pending.push_back(fixup);
    }
}

void TComponentStreaming::FinishLoading(TComponentFixups& fixups) {
    if (fixups.SharedLoaded) {
        // Several streams may touch the same component. It keeps the place of its first mention
        // and is entered once, so Loaded runs once for it.
        std::unordered_set<TComponent*> known(fixups.SharedLoaded->begin(), fixups.SharedLoaded->end());
        for (TComponent* c : fixups.Loaded)
            if (known.insert(c).second) fixups.SharedLoaded->push_back(c);
        return;
    }
    LoadAll(fixups.Loaded);
}

void TComponentStreaming::LoadAll(const std::vector<TComponent*>& loaded) {
    // Two passes: no component is csReading any more when the first Loaded runs, so a Loaded that
    // looks at another component finds it fully read. Those further down the list still carry
    // csLoading.
    for (TComponent* c : loaded) State(c).Exclude(csReading);
    for (TComponent* c : loaded) {
        c->Loaded();
        // The default Loaded has cleared this already; an override that does not call it is
        // covered here.
        State(c).Exclude(csLoading);
    }
}

// Undoes a read that failed: what it made goes, what was there stays.
void TComponentStreaming::Discard(TComponentFixups& fixups, TComponent* owner) {
    fixups.References.clear();
    std::unordered_set<TComponent*> gone;
    // Newest first, so children go before the parents they sit in.
    for (auto it = fixups.Created.rbegin(); it != fixups.Created.rend(); ++it) {
        TComponent* c = *it;
        // Freeing one component may have freed others (a control its children).
        if (owner && !Owns(owner, c)) continue;
        gone.insert(c);
        delete c;
    }
    for (TComponent* c : fixups.Loaded)
        if (!gone.count(c)) {
            State(c).Exclude(csReading);
            State(c).Exclude(csLoading);
        }
    fixups.Created.clear();
    fixups.Loaded.clear();
}

TComponent* TReader::ReadRootComponent(TComponent* root) {
    TComponentFixups& fixups = TComponentStreaming::Fixups(*this);
    ReadSignature();
    TFilerFlags flags;
    Integer position = 0;
    ReadPrefix(flags, position);
    const String className = ReadStr();
    const String name = ReadStr();
    // Decides what an error may free: a root made here goes altogether, one passed in stays with
    // the caller.
    const bool createdRoot = !root;
    if (createdRoot) root = CreateComponent(FindClass(className), nullptr);
    try {
        root->FComponentState.Include(csLoading);
        root->FComponentState.Include(csReading);
        // In design mode the root keeps the name it has. Otherwise a second Form1 is renamed, to
        // Form1_1 for instance, so that global lookups can tell the two apart.
        if (!root->FComponentState.Contains(csDesigning)) root->SetName(UniqueRootName(root, name));
        SetRoot(root);
        SetOwner(root);
        SetParent(root);
        // At the front, so that the root's Loaded runs before its children's.
        fixups.Loaded.insert(fixups.Loaded.begin(), root);
        root->ReadState(*this);
        root->FComponentState.Exclude(csReading);
        // References are set before any Loaded runs, so Loaded can use them.
        TComponentStreaming::ResolveFixups(*this, fixups);
        TComponentStreaming::FinishLoading(fixups);
    } catch (...) {
        if (createdRoot) {
            // Freeing the root frees the components it owns, so the lists are emptied and not
            // walked.
            fixups.References.clear();
            fixups.Created.clear();
            fixups.Loaded.clear();
            delete root;
        } else {
            TComponentStreaming::Discard(fixups, root);
        }
        throw;
    }
    fixups.Created.clear();
    fixups.Loaded.clear();
    // The new root's name may be the one earlier forms wait for. This comes after the try block,
    // so an error raised by a setter here does not undo the finished read.
    TComponentStreaming::ResolveGlobalFixups(root);
    return root;
}

void TReader::ReadComponents(TComponent* owner, TComponent* parent, std::function<void(TComponent*)> proc) {
    TComponentFixups& fixups = TComponentStreaming::Fixups(*this);
    // The owner also acts as root: event handlers are looked up in its class and references among
    // its components.
    SetRoot(owner);
    SetOwner(owner);
    SetParent(parent);
    {
        const TScopeFail discard([&fixups, owner] { TComponentStreaming::Discard(fixups, owner); });
        // Each component has a signature of its own, and a null marker ends the series.
        while (NextValue() != vaNull) {
            ReadSignature();
            TComponent* c = ReadComponent(nullptr);
            // The caller sees the component with its properties read, but before its references
            // are set and before Loaded.
            if (proc) proc(c);
        }
        ReadListEnd();
        TComponentStreaming::ResolveFixups(*this, fixups);
        TComponentStreaming::FinishLoading(fixups);
    }
    fixups.Created.clear();
    fixups.Loaded.clear();
}

void ReadInheritedComponent(TComponent* root, const std::vector<TStream*>& streams) {
    std::vector<TComponent*> loaded;
    try {
        for (TStream* stream : streams) {
            TReader reader(*stream);
            auto fixups = std::make_unique<TComponentFixups>();
            // Makes FinishLoading add to this list instead of calling Loaded, which must wait for
            // the last stream. With a base form's stream and a descendant's, a button named in
            // both is loaded once, with the descendant's values.
            fixups->SharedLoaded = &loaded;
            reader.SetFixups(std::move(fixups));
            reader.ReadRootComponent(root);
        }
    } catch (...) {
        // Components from the streams that succeeded are still marked as loading. Ownership is
        // checked first, as an entry may have been freed since it was listed.
        for (TComponent* c : loaded)
            if (c == root || TComponentStreaming::Owns(root, c)) {
                TComponentStreaming::State(c).Exclude(csReading);
                TComponentStreaming::State(c).Exclude(csLoading);
            }
        throw;
    }
    TComponentStreaming::LoadAll(loaded);
}

// ---------------------------------------------------------------- references waiting for other roots

void TComponentStreaming::ResolveGlobalFixups(TComponent* loadedRoot) {
    std::vector<TFixup> ready;
    std::vector<TComponent*> targets;
    {
        TGlobalFixups& global = GlobalFixups();
        // Held while the global finders run, so a finder must not read a form or free a component
        // that has references waiting.
        std::lock_guard<std::mutex> guard(global.Lock);
        if (global.Pending.empty()) return;
        std::vector<TFixup> still;
        for (const TFixup& fixup : global.Pending) {
            const std::vector<String> parts = SplitPath(fixup.Path);
            // The root just read is tried directly by name, so it is found even if no finder knows
            // it yet.
            TComponent* c =
                loadedRoot && SameText(loadedRoot->Name(), parts[0]) ? loadedRoot : FindGlobalComponent(parts[0]);
            for (size_t i = 1; c && i < parts.size(); ++i) c = c->FindComponent(parts[i]);
            if (c) {
                // ready and targets grow together; the same index in both belongs to one
                // reference.
                ready.push_back(fixup);
                targets.push_back(c);
            } else {
                still.push_back(fixup);
            }
        }
        global.Pending = std::move(still);
        for (const TFixup& fixup : ready) {
            // A holder waiting for both Form2 and Form3 keeps csFixups when Form2 arrives, since
            // its destructor must still withdraw the other reference.
            const bool waitsMore = std::any_of(global.Pending.begin(), global.Pending.end(),
                                               [&](const TFixup& f) { return f.Holder == fixup.Holder; });
            if (!waitsMore) State(fixup.Holder).Exclude(csFixups);
        }
    }
    // The setters run after the lock is released, because one of them may free a component whose
    // destructor takes the same lock. A target of the wrong class is passed over without an error,
    // unlike in ResolveFixups.
    for (size_t i = 0; i < ready.size(); ++i)
        if (targets[i]->InheritsFrom(ready[i].Prop->PropClass()))
            ready[i].Prop->SetObject(ready[i].Instance, targets[i]);
}

void RemoveFixupReferences(TComponent* instance) {
    TGlobalFixups& global = GlobalFixups();
    std::lock_guard<std::mutex> guard(global.Lock);
    auto& pending = global.Pending;
    // Matching the holder as well catches references that belong to the component's sub-objects
    // and collection items.
    pending.erase(
        std::remove_if(pending.begin(), pending.end(),
                       [instance](const TFixup& f) { return f.Holder == instance || f.Instance == instance; }),
        pending.end());
}

// ---------------------------------------------------------------- writing

bool TComponentStreaming::SameCollections(TWriter& writer, TCollection* a, TCollection* b) {
    if (!a || !b) return a == b;
    // Cheap tests first; the images below are made only for collections that could be equal.
    if (a->Count() != b->Count() || a->ClassType() != b->ClassType()) return false;
    // Two collections are the same when they would be written as the same bytes, which needs no
    // knowledge of the item class. Each is written with its own lookup root, so a reference to a
    // sibling Button1 gives the same text in both.
    auto image = [&writer](TCollection* collection, TComponent* lookupRoot) {
        TMemoryStream stream;
        {
            TWriter w(stream);
            w.SetRoot(writer.Root());
            w.SetLookupRoot(lookupRoot);
            w.WriteCollection(collection);
        }
        return BytesOf(stream);
    };
    return image(a, writer.LookupRoot()) == image(b, writer.RootAncestor());
}

void TComponentStreaming::WriteProperty(TWriter& writer, TPersistent* instance, const TPropInfo& prop) {
    TPersistent* ancestor = writer.Ancestor();
    // An ancestor of another class can be compared only if it has this very property; otherwise
    // the accessors would run on an object they were not made for. Without an ancestor the
    // declared defaults decide.
    if (ancestor && ancestor->ClassType() != instance->ClassType() &&
        GetPropInfo(ancestor->ClassType(), prop.Name()) != &prop)
        ancestor = nullptr;
    switch (prop.Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64: {
            const Int64 value = prop.GetOrd(instance);
            // Tag has default 0, so without an ancestor a 0 is left out. If the ancestor has 5 and
            // this component 0, the 0 is written, because reading starts from the ancestor's 5.
            if (ancestor) {
                if (value == prop.GetOrd(ancestor)) return;
            } else if (prop.HasDefault()) {
                if (value == prop.OrdDefault()) return;
            } else if (prop.Kind() == tkInt64 && value == 0) {
                // An Int64 without a declared default counts 0 as one. Other ordinals without a
                // default are written whatever their value.
                return;
            }
            writer.WritePropName(prop.Name());
            switch (prop.Kind()) {
                case tkInteger: {
                    String ident;
                    const TIntToIdent intToIdent =
                        prop.IdentType().empty() ? TIntToIdent() : FindIntToIdent(prop.IdentType());
                    // Falls back to the number when no converter is registered or it has no name
                    // for this value; ReadPropValue takes both forms.
                    if (intToIdent && intToIdent(static_cast<Integer>(value), ident)) writer.WriteIdent(ident);
                    else writer.WriteInteger(static_cast<Integer>(value));
                    break;
                }
                case tkChar: writer.WriteChar(static_cast<char>(value)); break;
                case tkEnumeration:
                    if (prop.EnumType() == &BooleanInfo()) {
                        writer.WriteBoolean(value != 0);
                    } else {
                        const String name = GetEnumName(*prop.EnumType(), static_cast<int>(value));
                        // A number would be unreadable here, since reading expects an identifier,
                        // so the write stops instead.
                        if (name.empty()) throw EWriteError("Invalid property value");
                        writer.WriteIdent(name);
                    }
                    break;
                case tkSet: writer.WriteSet(SetNames(*prop.EnumType(), static_cast<UInt64>(value))); break;
                default: writer.WriteInteger(value);
            }
            return;
        }
        case tkFloat: {
            const Extended value = prop.GetFloat(instance);
            // The comparison is exact, so a value that differs only in its last digit is still
            // written.
            if (ancestor ? value == prop.GetFloat(ancestor) : value == prop.FloatDefault()) return;
            writer.WritePropName(prop.Name());
            writer.WriteFloat(value);
            return;
        }
        case tkString: {
            const String value = prop.GetStr(instance);
            if (ancestor ? value == prop.GetStr(ancestor) : value == prop.StrDefault()) return;
            writer.WritePropName(prop.Name());
            writer.WriteString(value);
            return;
        }
        case tkVariant: {
            const Variant value = prop.GetVariant(instance);
            if (ancestor ? SameVariantValue(value, prop.GetVariant(ancestor)) : VarIsEmpty(value)) return;
            writer.WritePropName(prop.Name());
            WriteVariantValue(writer, value);
            return;
        }
        case tkMethod: {
            const bool assigned = prop.MethodAssigned(instance);
            const String name = prop.GetMethodName(instance);
            // A handler bound in code has no name to write.
            if (assigned && name.empty()) return;
            if (ancestor) {
                // Compared by name, since the ancestor's handler is bound to a different object.
                if (assigned == prop.MethodAssigned(ancestor) && SameText(name, prop.GetMethodName(ancestor))) return;
            } else if (!assigned) {
                return;
            }
            // Nil goes out when the ancestor has a handler and this component has none, so that
            // reading clears the inherited one.
            writer.WritePropName(prop.Name());
            if (assigned) writer.WriteIdent(name);
            else writer.WriteValue(vaNil);
            return;
        }
        case tkClass: break;
        case tkUnknown: return;
    }
    TObject* value = prop.GetObject(instance);
    if (prop.IsReference()) {
        TComponent* component = As<TComponent>(value);
        if (component && component->Name().empty()) return;  // nothing to name it by
        if (ancestor) {
            // Each side is named from its own root, so references to the matching button of each
            // form count as equal.
            if (SameReference(component, writer.LookupRoot(), As<TComponent>(prop.GetObject(ancestor)),
                              writer.RootAncestor()))
                return;
        } else if (!component) {
            return;
        }
        writer.WritePropName(prop.Name());
        if (component) writer.WriteIdent(ReferencePath(component, writer.LookupRoot()));
        else writer.WriteValue(vaNil);
        return;
    }
    if (!value) return;
    TPersistent* ancestorValue = ancestor ? static_cast<TPersistent*>(prop.GetObject(ancestor)) : nullptr;
    if (TCollection* collection = As<TCollection>(value)) {
        // Without an ancestor an empty collection is left out. If the ancestor's has items and
        // this one has none, an empty list is written, and reading it clears the inherited items.
        if (ancestor ? SameCollections(writer, collection, As<TCollection>(ancestorValue)) : collection->Count() == 0)
            return;
        writer.WritePropName(prop.Name());
        writer.WriteCollection(collection);
        return;
    }
    const String oldPath = writer.PropPath();
    TPersistent* const oldAncestor = writer.Ancestor();
    TScopeExit restore([&] {
        writer.SetPropPath(oldPath);
        writer.SetAncestor(oldAncestor);
    });
    // A sub-object has no marker of its own. Its properties join the component's list under dotted
    // names such as Font.Size, which ReadProperty takes apart again.
    writer.SetPropPath(oldPath + prop.Name() + ".");
    writer.SetAncestor(ancestorValue);
    writer.WriteProperties(static_cast<TPersistent*>(value));
}

void TWriter::WriteProperties(TPersistent* instance) {
    for (const TPropInfo* prop : GetPropList(instance->ClassType())) {
        // A sub-object is changed in place through its own properties, so it is written even when
        // the property has no setter.
        const bool subObject = prop->Kind() == tkClass && !prop->IsReference();
        if (!prop->IsWritable() && !subObject) continue;
        if (!prop->IsStored(instance)) continue;
        TComponentStreaming::WriteProperty(*this, instance, *prop);
    }
    instance->DefineProperties(*this);
}

void TWriter::WriteCollection(TCollection* collection) {
    const String oldPath = PropPath();
    TPersistent* const oldAncestor = Ancestor();
    TScopeExit restore([&] {
        SetPropPath(oldPath);
        SetAncestor(oldAncestor);
    });
    WriteValue(vaCollection);
    // Reading makes the items afresh, so each is written against its defaults.
    SetAncestor(nullptr);
    // Names inside an item start afresh, as ReadCollection hands each one to ReadProperty with the
    // item as instance.
    SetPropPath(String());
    // A null collection is written as an empty list.
    if (collection)
        for (Integer i = 0; i < collection->Count(); ++i) {
            WriteListBegin();
            WriteProperties(collection->Items(i));
            WriteListEnd();
        }
    WriteListEnd();
}

// An inherited child is left out when it differs from its ancestor in nothing.
void TComponentStreaming::WriteChild(TWriter& writer, TComponent* child, TComponent* ancestor) {
    // A child new in this form has nothing to be compared with and goes straight to the writer.
    if (!ancestor) {
        writer.WriteComponent(child);
        return;
    }
    // The position is meant for this child alone: it is handed to the temporary writer and cleared
    // in the real one below, so that no later component picks it up.
    const Integer childPos = writer.FChildPos;
    auto configure = [&](TWriter& w) {
        w.SetRoot(writer.Root());
        w.SetLookupRoot(writer.LookupRoot());
        w.SetRootAncestor(writer.RootAncestor());
        w.SetIgnoreChildren(writer.IgnoreChildren());
        w.SetAncestor(ancestor);
    };
    TMemoryStream full;
    {
        TWriter w(full);
        configure(w);
        w.FChildPos = childPos;
        w.WriteComponent(child);
    }
    writer.FChildPos = -1;
    // A child that was moved must be written even if nothing else changed, because its prefix
    // carries the new position.
    if (childPos < 0) {
        // The image of an unchanged inherited child: prefix, class, name and two empty lists, for
        // properties and children. It must match what WriteData produces byte for byte, so a
        // change to the header there has to be made here too.
        TMemoryStream bare;
        {
            TWriter w(bare);
            TFilerFlags flags{ffInherited};
            if (child->ComponentState().Contains(csInline)) flags.Include(ffInline);
            w.WritePrefix(flags, 0);
            w.WriteStr(child->ClassName());
            w.WriteStr(child->Name());
            w.WriteListEnd();
            w.WriteListEnd();
        }
        // Changed grandchildren show up in the full image, so a child is kept when only something
        // inside it differs.
        if (BytesOf(full) == BytesOf(bare)) return;
    }
    writer.Write(full.Memory(), full.Size());
}

void TWriter::WriteData(TComponent* instance) {
    TComponent* const ancestor = As<TComponent>(Ancestor());
    TFilerFlags flags;
    if (ancestor) flags.Include(ffInherited);
    if (instance->FComponentState.Contains(csInline)) flags.Include(ffInline);
    const Integer childPos = FChildPos;
    // Cleared before anything nested is written, so the position is used for this component's
    // prefix only.
    FChildPos = -1;
    if (childPos >= 0) flags.Include(ffChildPos);
    WritePrefix(flags, childPos);
    WriteStr(instance->ClassName());
    WriteStr(instance->Name());
    WriteProperties(instance);
    WriteListEnd();

    TPersistent* const oldAncestor = Ancestor();
    const String oldPath = PropPath();
    TScopeExit restore([&] {
        SetAncestor(oldAncestor);
        SetPropPath(oldPath);
    });
    std::vector<TComponent*> ancestorChildren;
    // Listed from the ancestor's own root, so the two lists of children can be matched by name.
    if (ancestor) ancestor->GetChildren([&](TComponent* c) { ancestorChildren.push_back(c); }, RootAncestor());
    if (!IgnoreChildren()) {
        int position = 0;
        int added = 0;
        instance->GetChildren(
            [&](TComponent* child) {
                TComponent* childAncestor = nullptr;
                int expected = 0;
                auto match = std::find_if(ancestorChildren.begin(), ancestorChildren.end(),
                                          [child](TComponent* c) { return SameText(c->Name(), child->Name()); });
                if (match != ancestorChildren.end()) {
                    childAncestor = *match;
                    expected = static_cast<int>(match - ancestorChildren.begin());
                } else {
                    // New children follow the inherited ones when read.
                    expected = static_cast<int>(ancestorChildren.size()) + added++;
                }
                // A position is written only where plain reading would put the child elsewhere. If
                // the ancestor has A, B, C and this component B, A, C and a new D, B gets 0 and A
                // gets 1; C (2) and D (3 + 0) are where they are expected and get none.
                FChildPos = ancestor && position != expected ? position : -1;
                SetAncestor(childAncestor);
                SetPropPath(String());
                TComponentStreaming::WriteChild(*this, child, childAncestor);
                ++position;
            },
            Root());
    }
    WriteListEnd();
}

void TWriter::WriteComponent(TComponent* component) {
    TComponentState& state = component->FComponentState;
    // If an outer call is already writing this component, the flag is left for that call to clear.
    const bool wasWriting = state.Contains(csWriting);
    state.Include(csWriting);
    TScopeExit restore([&] {
        if (!wasWriting) state.Exclude(csWriting);
    });
    component->WriteState(*this);
}

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
    // RootAncestor stays fixed for the whole write and serves to name references. Ancestor moves
    // along: WriteData swaps in each child's counterpart and WriteProperty each sub-object's.
    SetRootAncestor(ancestor);
    SetAncestor(ancestor);
    SetRoot(root);
    WriteSignature();
    WriteComponent(root);
}

// With a null ancestor no component is marked inherited, and properties are compared with their
// declared defaults.
void TWriter::WriteRootComponent(TComponent* root) { WriteDescendent(root, nullptr); }
