#pragma once
// Components with a link that say, in one shared log, when their Loaded ran
// and when their link's load callback fired.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lib/foundation/runtime/library_startup.h"
#include "lib/foundation/runtime/link_objects.h"
#include "platform/classes/component.h"

inline std::vector<std::string>& LoadLog() {
    static std::vector<std::string> log;
    return log;
}

class TLinkedComponent : public TComponent {
    QZ_OBJECT(TLinkedComponent, TComponent)
public:
    explicit TLinkedComponent(TComponent* owner) : TLinkedComponent(owner, lnkControl) {}
    TLinkedComponent(TComponent* owner, Integer kind) : TComponent(owner), FLink(this, kind) {
        FLink.OnLoaded = [this](TObject*) { LoadLog().push_back("fire " + Name()); };
    }
    TQzLinkEvt& Link() { return FLink; }
    // Runs inside Loaded, before the link's.
    std::function<void()> WhileLoading;

protected:
    void Loaded() override {
        TComponent::Loaded();
        LoadLog().push_back("loaded " + Name());
        if (WhileLoading) WhileLoading();
        FLink.Loaded();
    }

private:
    TQzLinkEvt FLink;
};
