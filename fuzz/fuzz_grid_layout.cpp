// A grid's saved layout read from arbitrary text, as a settings file that
// was edited or damaged would give it.
#include <cstddef>
#include <cstdint>
#include <map>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/grid/grid_bands.h"
#include "lib/grid/grid_layout.h"
#include "lib/grid/memory_grid.h"
#include "platform/rtl/conversions.h"
#include "platform/windows/headless_backend.h"

namespace {

// The text's lines are, in turn, the bands, the columns and the row height.
class TFuzzLayoutStore : public TQzGridLayoutStore {
public:
    // Names are given to lines in order until the text runs out: "a\nb" sets Bands to "a" and
    // Columns to "b", while RowMinHeight and Version stay absent and read as their defaults.
    // Whatever follows a fourth line break is ignored.
    explicit TFuzzLayoutStore(const std::string& text) {
        const char* names[] = {"Bands", "Columns", "RowMinHeight", "Version"};
        size_t start = 0;
        for (const char* name : names) {
            const size_t end = text.find('\n', start);
            FValues[name] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (end == std::string::npos) break;
            // After a final line break start equals the text's size, which find and substr still
            // accept, so the next name gets an empty value rather than none.
            start = end + 1;
        }
    }
    Integer ReadInteger(const String& name, Integer defaultValue) const override {
        // Fixed at 0, whatever the text holds or the caller's default is.
        if (name == "ParamsVersion") return 0;
        Integer value = defaultValue;
        const auto found = FValues.find(name);
        // The parsed number counts only if the conversion succeeds; a line such as "abc" falls
        // back to defaultValue, just as an absent one does.
        return found != FValues.end() && TryStrToInt(found->second, value) ? value : defaultValue;
    }
    String ReadString(const String& name, const String& defaultValue) const override {
        const auto found = FValues.find(name);
        return found != FValues.end() ? found->second : defaultValue;
    }
    bool ReadBoolean(const String&, bool defaultValue) const override { return defaultValue; }
    // Writes are dropped, so the values stay as the constructor split them.
    void WriteInteger(const String&, Integer) override {}
    void WriteString(const String&, const String&) override {}
    void WriteBoolean(const String&, bool) override {}

private:
    std::map<String, String> FValues;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initializer runs on the first input only, and selects the headless backend before
    // the library starts.
    static const bool started = [] {
        UseHeadlessBackend();
        InitializeQzMain();
        return true;
    }();
    (void)started;
    // Grid and store are built anew for each input, so one layout cannot affect the next run. The
    // bands and columns exist before RestoreLayout, which gives the saved text something to apply
    // to.
    TQzGrid grid(nullptr);
    grid.Bands()->Add();
    grid.Bands()->Add();
    for (int i = 0; i < 4; ++i) grid.Columns()->Add();
    grid.Rebuild();
    TFuzzLayoutStore store(std::string(reinterpret_cast<const char*>(data), size));
    grid.RestoreLayout(store);
    return 0;
}
