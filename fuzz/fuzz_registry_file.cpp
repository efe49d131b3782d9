// The registry file from outside (a user may edit or damage it): reading may
// raise ERegistryException, never crash; whatever reads can be written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/classes/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qz_fuzz_registry_" + std::to_string(getpid()));
    static const bool configured = [] { return setenv("XDG_CONFIG_HOME", folder.c_str(), 1) == 0; }();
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
