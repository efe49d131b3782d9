/*
 * Turns a TQzTypeInfo into the Variant to be shown, from key states, the clock and the program's
 * own executable. GetTypeInfoValue is the way in: it passes version strings to
 * GetProgramVersionString and the size to FileSizeValue, while TypeInfoDataType names the data
 * type without computing a value. In a design host, several kinds give fixed text, zero or Null
 * instead of live data. The insert-mode hook is the state kept between calls.
 */
#include "lib/foundation/packages/type_info_values.h"

#include <cstdint>
#include <vector>

#include "lib/foundation/packages/strings_package.h"
#include "lib/foundation/runtime/application_hooks.h"
#include "lib/foundation/runtime/errors.h"
#include "lib/foundation/runtime/folders.h"
#include "platform/controls/core/application.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/files.h"
#include "platform/rtl/format.h"
#include "platform/rtl/version_info.h"
#include "platform/windows/windows.h"

namespace {

// Runs parallel to timCompanyName through timComments, because GetTypeInfoValue indexes it by
// offset: timProductName is 14, less 8 gives 6, "ProductName".
constexpr const char* VersionKeys[] = {"CompanyName",  "FileDescription", "FileVersion",
                                       "InternalName", "LegalCopyright",  "OriginalFilename",
                                       "ProductName",  "ProductVersion",  "Comments"};

// The low bit of GetKeyState is the toggle state; the high bit, tested in GetShiftState, means the
// key is held.
bool KeyToggled(Word key) { return (GetKeyState(key) & 0x01) != 0; }

Variant ToggleText(Word key, Integer labelId, const char* designText) {
    if (DesignHostActive()) return Variant(designText);
    return Variant(KeyToggled(key) ? GetPkgLabelCaption("System", labelId) : String());
}

TQzInsertModeHook& InsertModeHook() {
    static TQzInsertModeHook hook;
    return hook;
}

}  // namespace

void SetInsertModeHook(TQzInsertModeHook hook) { InsertModeHook() = std::move(hook); }

String GetProgramVersionString(const String& key) {
    // The module name is cut as the fixed buffer it was read into would cut it.
    const String fileName = ParamStr(0).substr(0, 255);
    uint32_t handle = 0;
    const uint32_t size = GetFileVersionInfoSize(fileName.c_str(), &handle);
    if (size == 0) return String();
    std::vector<Byte> block(size);
    if (!GetFileVersionInfo(fileName.c_str(), handle, size, block.data())) return String();
    void* translation = nullptr;
    uint32_t length = 0;
    // The translation block is a list of word pairs, language then code page; four bytes make one
    // pair, and the first pair is the one used.
    if (!VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &translation, &length) || length < 4)
        return String();
    const auto* words = static_cast<const Word*>(translation);
    const String subBlock = Format("\\StringFileInfo\\%4.4x%4.4x\\", {Integer(words[0]), Integer(words[1])}) + key;
    void* value = nullptr;
    // The length counts the closing null, so 1 is an empty string. The value points into block and
    // must be copied out before block is freed.
    if (!VerQueryValue(block.data(), subBlock.c_str(), &value, &length) || length <= 1) return String();
    return String(static_cast<const char*>(value));
}

Variant GetTypeInfoValue(TQzTypeInfo kind) {
    switch (kind) {
        case timDefault: return Variant(String());
        case timNumLock: return ToggleText(VK_NUMLOCK, 73, "NumLock");
        case timCapsLock: return ToggleText(VK_CAPITAL, 74, "CapsLock");
        case timScrollLock: return ToggleText(VK_SCROLL, 77, "ScrollLock");
        case timInsertMode:
            // An unset hook shows the same caption as one that answers false.
            return Variant(GetPkgLabelCaption("System", InsertModeHook() && InsertModeHook()() ? 75 : 76));
        case timDateTime: return Variant(double(Now()));
        case timFileDateTime: {
            if (DesignHostActive()) return Null();
            try {
                return Variant(double(GetFileDateTime(ParamStr(0))));
            } catch (const Exception&) {
                return Variant(0.0);
            }
        }
        case timFileSize: return DesignHostActive() ? Variant(Integer(0)) : FileSizeValue(ParamStr(0));
        case timAutoHint: return Variant(Application ? Application->Hint() : String());
        default: break;
    }
    // Just the version kinds may arrive here; a new kind outside their range needs its own case,
    // or the index leaves the array.
    const String key = VersionKeys[kind - timCompanyName];
    return Variant(DesignHostActive() ? key : GetProgramVersionString(key));
}

// The range tests depend on the declaration order of TQzTypeInfo.
TQzDataType TypeInfoDataType(TQzTypeInfo kind, TQzDataType asked) {
    if (kind >= timNumLock && kind <= timInsertMode) return dtyString;
    if (kind == timDateTime || kind == timFileDateTime) return dtyDateTime;
    if (kind == timFileSize) return dtyInteger;
    if (kind >= timCompanyName && kind <= timComments) return dtyString;
    return asked;
}

Variant FileSizeValue(const String& fileName) {
    const Int64 size = FileSizeOf(fileName);
    if (size < 0) return Variant(Integer(0));
    // 2147483647 still fits an Integer; 2147483648 goes out as Int64.
    if (size > INT32_MAX) return Variant(size);
    return Variant(Integer(size));
}

// This system is no Windows version of those the codes stand for.
Integer GetWindowsVersion() { return 0; }

TShiftState GetShiftState() {
    const auto down = [](Word key) { return (GetKeyState(key) & 0x8000) != 0; };
    TShiftState state;
    if (down(VK_SHIFT)) state.Include(ssShift);
    if (down(VK_MENU)) state.Include(ssAlt);
    if (down(VK_CONTROL)) state.Include(ssCtrl);
    if (down(VK_LBUTTON)) state.Include(ssLeft);
    if (down(VK_RBUTTON)) state.Include(ssRight);
    if (down(VK_MBUTTON)) state.Include(ssMiddle);
    return state;
}
