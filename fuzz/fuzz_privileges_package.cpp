// The three privileges readers fed arbitrary bytes, as a damaged or hostile
// "acc" or "vis" file, BLOB field or application form data feeds them: either
// a reader takes the bytes, or it raises and the package keeps its
// definitions, levels, flags, description and key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "lib/foundation/privileges/privileges_package.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace {

std::vector<Byte> Bytes(const TMemoryStream& stream) {
    const Byte* p = static_cast<const Byte*>(stream.Memory());
    return std::vector<Byte>(p, p + stream.Size());
}

// Everything a reader may change, in the package's own formats.
std::vector<Byte> State(TQzPkgPrivileges& package) {
    TMemoryStream definitions;
    package.SaveDefinitionsToStream(definitions);
    TMemoryStream access;
    package.WriteStream(access);
    TMemoryStream visibles;
    package.SaveVisiblesToStream(visibles);
    std::vector<Byte> state = Bytes(definitions);
    for (const TMemoryStream* s : {&access, &visibles}) {
        const std::vector<Byte> more = Bytes(*s);
        state.insert(state.end(), more.begin(), more.end());
    }
    return state;
}

void Prepare(TQzPkgPrivileges& package) {
    package.SetDescription("before");
    package.SetKey("key");
    package.SetDefinitionsDescription("definitions");
    TQzPkgPrivilegesItem* root = package.AddItem(1);
    root->SetCaption("root");
    TQzPkgPrivilegesItem* child = package.AddItem(2);
    child->SetParent(root);
    child->SetLevel(1);
    package.AddItem(300)->SetVisible(false);
}

template <class Read>
void Check(const uint8_t* data, size_t size, Read read) {
    TQzPkgPrivileges package(nullptr);
    Prepare(package);
    const std::vector<Byte> before = State(package);
    TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<Int64>(size));
    try {
        read(package, stream);
    } catch (const Exception&) {
        if (State(package) != before) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(data, size, [](TQzPkgPrivileges& p, TStream& s) { p.ReadStream(s); });
    Check(data, size, [](TQzPkgPrivileges& p, TStream& s) { p.LoadVisiblesFromStream(s); });
    Check(data, size, [](TQzPkgPrivileges& p, TStream& s) {
        p.LoadDefinitionsFromStream(s);
        // Definitions that were taken write and read again to the same bytes.
        TMemoryStream once;
        p.SaveDefinitionsToStream(once);
        TQzPkgPrivileges copy(nullptr);
        copy.LoadDefinitionsFromStream(once);
        TMemoryStream twice;
        copy.SaveDefinitionsToStream(twice);
        if (Bytes(once) != Bytes(twice)) std::abort();
    });
    return 0;
}
