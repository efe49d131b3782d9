#pragma once
// The change protocol of the appearance groups, checked through their
// published properties: every leaf (a value, a set reference, an image or
// label reference) at any depth of nested groups is set to itself and then
// to another value, and the outer group's OnChange is counted. The same walk
// reads every leaf, so Assign and form-file round trips compare all values.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "lib/foundation/packages/image_references.h"
#include "lib/foundation/packages/text_references.h"
#include "lib/foundation/references/set_references.h"
#include "platform/classes/properties.h"

namespace group_protocol {

// Every leaf of `object` by its dotted path, with its value as text.
inline void CollectValues(const TPersistent* object, const String& prefix, std::map<String, String>& values) {
    if (const auto* set = As<TQzSetReference>(object)) {
        values[prefix] = "set " + set->Name();
        return;
    }
    if (const auto* image = As<TQzMemoryImage>(object)) {
        values[prefix] = "image " + image->PkgName() + "#" + std::to_string(image->Id());
        return;
    }
    if (const auto* label = As<TQzMemoryString>(object)) {
        values[prefix] = "string " + label->PkgName() + "#" + std::to_string(label->Id());
        return;
    }
    for (const TPropInfo* prop : GetPropList(object->ClassType())) {
        const String path = prefix.empty() ? prop->Name() : prefix + "." + prop->Name();
        switch (prop->Kind()) {
            case tkMethod: break;
            case tkClass:
                if (TObject* child = prop->GetObject(object); child && !prop->IsReference())
                    CollectValues(static_cast<TPersistent*>(child), path, values);
                break;
            case tkString: values[path] = prop->GetStr(object); break;
            case tkFloat: values[path] = std::to_string(static_cast<double>(prop->GetFloat(object))); break;
            default: values[path] = std::to_string(prop->GetOrd(object));
        }
    }
}

inline std::map<String, String> Values(const TPersistent* object) {
    std::map<String, String> values;
    CollectValues(object, "", values);
    return values;
}

// The object and property a path ends in; the property is null for a path
// that ends in a reference object.
struct TLeaf {
    TPersistent* Object;
    const TPropInfo* Prop;
};

inline TLeaf FindLeaf(TPersistent* object, const String& path) {
    if (path.empty()) return {object, nullptr};
    const size_t dot = path.find('.');
    const String name = path.substr(0, dot);
    const TPropInfo* prop = GetPropInfo(object, name);
    if (!prop) throw std::runtime_error("no property " + path);
    if (prop->Kind() == tkClass) {
        auto* child = static_cast<TPersistent*>(prop->GetObject(object));
        return FindLeaf(child, dot == String::npos ? String() : path.substr(dot + 1));
    }
    return {object, prop};
}

// Writes the leaf's own value again (`same`) or another value.
inline void ChangeLeaf(TPersistent* root, const String& path, bool same) {
    const TLeaf leaf = FindLeaf(root, path);
    if (!leaf.Prop) {
        if (auto* set = As<TQzSetReference>(leaf.Object)) {
            static int serial = 0;  // each change a name of its own, also for shared references
            set->SetName(same ? set->Name() : "Other" + std::to_string(++serial));
        } else if (auto* image = As<TQzMemoryImage>(leaf.Object)) {
            if (same) image->SetImage(image->PkgName(), image->Id());
            else image->SetImage("Pkg", image->Id() < 0 ? 5 : image->Id() + 1);
        } else if (auto* text = As<TQzMemoryString>(leaf.Object)) {
            text->SetId(same ? text->Id() : (text->Id() < 0 ? 5 : text->Id() + 1));
        }
        return;
    }
    const TPropInfo& prop = *leaf.Prop;
    switch (prop.Kind()) {
        case tkString:
            prop.SetStr(leaf.Object, same ? prop.GetStr(leaf.Object) : prop.GetStr(leaf.Object) + "Xy");
            break;
        case tkEnumeration: {
            const Int64 value = prop.GetOrd(leaf.Object);
            const TEnumInfo& info = *prop.EnumType();
            prop.SetOrd(leaf.Object, same ? value : (value + 1 - info.MinValue()) % info.Count() + info.MinValue());
            break;
        }
        case tkSet: prop.SetOrd(leaf.Object, same ? prop.GetOrd(leaf.Object) : prop.GetOrd(leaf.Object) ^ 2); break;
        default: prop.SetOrd(leaf.Object, same ? prop.GetOrd(leaf.Object) : prop.GetOrd(leaf.Object) + 7);
    }
}

// Counts the calls of the event it makes.
struct TCounter {
    int Count = 0;
    TObject* LastSender = nullptr;
    TNotifyEvent Event() {
        return TNotifyEvent([this](TObject* sender) {
            ++Count;
            LastSender = sender;
        });
    }
};

// Every leaf of `group`: its own value fires nothing; another value fires
// `onChange` once (never for the leaves in `silent`) and is read back.
inline void ExpectEverySetterProtocol(TPersistent& group, TNotifyEvent& onChange, const std::set<String>& silent = {}) {
    TCounter counter;
    onChange = counter.Event();
    for (const auto& [path, before] : Values(&group)) {
        counter.Count = 0;
        ChangeLeaf(&group, path, true);
        EXPECT_EQ(counter.Count, 0) << group.ClassName() << "." << path << " set to its own value";
        ChangeLeaf(&group, path, false);
        EXPECT_NE(Values(&group)[path], before) << group.ClassName() << "." << path << " kept its value";
        EXPECT_EQ(counter.Count, silent.count(path) ? 0 : 1) << group.ClassName() << "." << path << " changed";
    }
    onChange = nullptr;
}

// Every leaf of `group` changed, with no handler looking.
inline void ChangeEveryLeaf(TPersistent& group) {
    for (const auto& [path, value] : Values(&group)) ChangeLeaf(&group, path, false);
}

}  // namespace group_protocol
