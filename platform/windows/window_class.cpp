// Window classes, window procedures bound to methods, and the hidden
// utility windows built on them.
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/windows/internal/window_system.h"

namespace wnd {

namespace {

String LowerClassName(const String& s) {
    String r = s;
    // The unsigned char matters: std::tolower is undefined for the negative values that bytes
    // above 127 have where char is signed.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return r;
}

struct TClassRegistry {
    std::map<String, std::shared_ptr<TWindowClass>> Classes;  // by lower-case name
    // Counts up to 0xFFFE; RegisterClassEx refuses once it stands at 0xFFFF, after 16383 classes,
    // so an atom never wraps to 0, which means failure.
    ATOM NextAtom = 0xC000;
};

TClassRegistry& Registry() {
    static TClassRegistry r;
    return r;
}

// Procedures made by MakeObjectInstance are tagged numbers, not addresses:
// no user-space address carries this tag, so CallWindowProc tells them apart
// and a freed one is never jumped to.
constexpr uintptr_t InstanceTag = uintptr_t(0xFFFE) << 48;
// The top 16 bits hold the tag and the lower 48 the key into TInstances::Methods. Keys are not
// given out twice, so a freed procedure cannot come to mean a newer method.
constexpr uintptr_t InstanceMask = uintptr_t(0xFFFF) << 48;

struct TInstances {
    std::unordered_map<uintptr_t, std::shared_ptr<TWndMethod>> Methods;
    uintptr_t Next = 1;
};

TInstances& Instances() {
    static TInstances i;
    return i;
}

const char* const UtilityClass = "QzUtilWindow";

// Serves a utility window only until AllocateHWnd puts the method in its place, so messages sent
// during creation get default handling and do not reach the method.
LRESULT UtilityProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

// Class names match without regard to case. A program that registers its own "edit" before the
// first lookup keeps it, as the standard one is made only when the name is still free.
std::shared_ptr<TWindowClass> FindClass(const String& name) {
    auto& classes = Registry().Classes;
    const String key = LowerClassName(name);
    // The standard classes the platform offers come into being on first use.
    if (key == "edit" && !classes.count(key)) RegisterEditClass();
    auto it = classes.find(key);
    return it == classes.end() ? nullptr : it->second;
}

}  // namespace wnd

using namespace wnd;

// Returns 0 for an empty name, a missing procedure, a name already taken in any case of letters,
// or when the atoms have run out. The name keeps its own spelling in the class; only the key is
// lower case.
ATOM RegisterClassEx(const WNDCLASSEX& windowClass) {
    if (windowClass.lpszClassName.empty() || !windowClass.lpfnWndProc) return 0;
    TClassRegistry& r = Registry();
    const String key = LowerClassName(windowClass.lpszClassName);
    if (r.Classes.count(key) || r.NextAtom == 0xFFFF) return 0;
    auto cls = std::make_shared<TWindowClass>();
    cls->Name = windowClass.lpszClassName;
    cls->Atom = r.NextAtom++;
    cls->Style = windowClass.style;
    cls->Proc = windowClass.lpfnWndProc;
    cls->Icon = windowClass.hIcon;
    cls->IconSm = windowClass.hIconSm;
    cls->Cursor = windowClass.hCursor;
    cls->Background = windowClass.hbrBackground;
    r.Classes.emplace(key, cls);
    return cls->Atom;
}

ATOM RegisterClass(const WNDCLASS& windowClass) {
    WNDCLASSEX ex;
    static_cast<WNDCLASS&>(ex) = windowClass;
    return RegisterClassEx(ex);
}

bool GetClassInfo(const String& className, WNDCLASS& windowClass) {
    std::shared_ptr<TWindowClass> cls = FindClass(className);
    if (!cls) return false;
    windowClass.style = cls->Style;
    windowClass.lpfnWndProc = cls->Proc;
    windowClass.hIcon = cls->Icon;
    windowClass.hCursor = cls->Cursor;
    windowClass.hbrBackground = cls->Background;
    windowClass.lpszClassName = cls->Name;
    return true;
}

String GetClassName(HWND window) {
    TWindow* w = Find(window);
    return w && w->Class ? w->Class->Name : String();
}

// The first method gets 0xFFFE000000000001. The result must be called through CallWindowProc,
// never directly, and stays valid until FreeObjectInstance.
WNDPROC MakeObjectInstance(TWndMethod method) {
    TInstances& i = Instances();
    const uintptr_t id = i.Next++;
    i.Methods.emplace(id, std::make_shared<TWndMethod>(std::move(method)));
    return reinterpret_cast<WNDPROC>(InstanceTag | id);
}

void FreeObjectInstance(WNDPROC procedure) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(procedure);
    // An ordinary function pointer lacks the tag and is ignored, and freeing an instance twice
    // does nothing the second time.
    if ((value & InstanceMask) == InstanceTag) Instances().Methods.erase(value & ~InstanceMask);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(procedure);
    if ((value & InstanceMask) == InstanceTag) {
        auto& methods = Instances().Methods;
        auto it = methods.find(value & ~InstanceMask);
        // A freed instance, or one holding an empty method, answers 0 as a null procedure does
        // below.
        if (it == methods.end() || !*it->second) return 0;
        // Held for the call: the method may free its own instance.
        std::shared_ptr<TWndMethod> method = it->second;
        TMessage m{message, wParam, lParam, 0};
        (*method)(m);
        return m.Result;
    }
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

HWND AllocateHWnd(TWndMethod method) {
    WNDCLASS probe;
    // The utility class is registered by the first call and found by the later ones.
    if (!GetClassInfo(UtilityClass, probe)) {
        WNDCLASS cls;
        cls.lpfnWndProc = UtilityProc;
        cls.lpszClassName = UtilityClass;
        RegisterClass(cls);
    }
    HWND window = CreateWindowEx(WS_EX_TOOLWINDOW, UtilityClass, "", WS_POPUP, 0, 0, 0, 0, nullptr);
    // The instance is made only once the window exists, so a failed creation leaves no entry
    // behind.
    if (window)
        SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(MakeObjectInstance(std::move(method))));
    return window;
}

void DeallocateHWnd(HWND window) {
    if (!IsWindow(window)) return;
    // The procedure is read while the window still exists and freed only after DestroyWindow, so
    // that the method still receives the messages of its own destruction.
    const WNDPROC procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWL_WNDPROC));
    DestroyWindow(window);
    FreeObjectInstance(procedure);
}
