// The registry file from outside (a user may edit or damage it): reading may
// raise ERegistryException, never crash; whatever reads can be written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/classes/registry.h"
#include "tests/support/scoped_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Gone with the registry file in it when the run ends.
    static const TScopedFolder folder;
    static const bool configured = [] { return setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1) == 0; }();
    if (!configured) return 0;
    const std::string file = TRegistry::StoreFileName();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    try {
        TRegistry registry;
        TStringList names;
        registry.GetKeyNames(&names);
        if (names.Count() > 0 && registry.OpenKey(names[0], false)) {
            registry.GetValueNames(&names);
            if (names.Count() > 0) registry.WriteString(names[0], registry.ReadString(names[0]));
        }
    } catch (const ERegistryException&) {}
    return 0;
}
