#include "platform/controls/core/main_icon.h"

#include "platform/graphics/icon.h"
#include "platform/rtl/streams.h"

// Defined by the source qz_main_icon() generates; a program without one
// leaves them unresolved, and null.
extern "C" {
[[gnu::weak]] extern const unsigned char QzMainIconData[];
[[gnu::weak]] extern const unsigned long QzMainIconSize;
}

void LoadMainIcon(TIcon& icon) {
    if (!QzMainIconData || !&QzMainIconSize || QzMainIconSize == 0) {
        icon.Assign(nullptr);
        return;
    }
    TMemoryStream data;
    data.WriteBuffer(QzMainIconData, Int64(QzMainIconSize));
    data.SetPosition(0);
    icon.LoadFromStream(data);
}
