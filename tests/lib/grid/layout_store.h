/*
 * Keeps each value as text in one map, whatever type it was written as. Writes of all three types
 * go through one private function that updates the map and logs the name, and reads parse the text
 * back or return the caller's default.
 */
#pragma once
// A layout store that keeps its values in memory, for the tests to look at.
#include <map>

#include "lib/grid/grid_layout.h"
#include "platform/rtl/conversions.h"

class TMemoryLayoutStore : public TQzGridLayoutStore {
public:
    Integer ReadInteger(const String& name, Integer defaultValue) const override {
        const auto found = Values.find(name);
        Integer value = defaultValue;
        // The result of TryStrToInt decides, so stored text that is no number, such as "abc",
        // gives the default just as a missing name does.
        return found != Values.end() && TryStrToInt(found->second, value) ? value : defaultValue;
    }
    String ReadString(const String& name, const String& defaultValue) const override {
        const auto found = Values.find(name);
        return found != Values.end() ? found->second : defaultValue;
    }
    bool ReadBoolean(const String& name, bool defaultValue) const override {
        const auto found = Values.find(name);
        // Only the exact text "1" is true. Other stored text, even "true", reads as false and not
        // as the default.
        return found != Values.end() ? found->second == "1" : defaultValue;
    }
    void WriteInteger(const String& name, Integer value) override { Write(name, IntToStr(value)); }
    void WriteString(const String& name, const String& value) override { Write(name, value); }
    void WriteBoolean(const String& name, bool value) override { Write(name, value ? "1" : "0"); }

    std::map<String, String> Values;
    // One entry per write in call order, so a name written twice is here twice but in Values once.
    std::vector<String> Written;

private:
    void Write(const String& name, const String& value) {
        Values[name] = value;
        Written.push_back(name);
    }
};
