/*
 * Gives a page one component that holds the callbacks registered for it and runs them, in the
 * order they were added, when its link reports a change of language.
 */
#include "programs/common/language_follower.h"

#include <memory>
#include <vector>

#include "lib/foundation/runtime/link_objects.h"
#include "lib/foundation/runtime/master_messages.h"

namespace {

// Owned by the page, so that its link hears the notifications sent to the
// page's form and goes with the page.
class TLanguageFollower : public TComponent {
public:
    explicit TLanguageFollower(TComponent* page)
        : TComponent(page), FLink(std::make_unique<TQzLinkEvt>(this, lnkControl)) {
        SetName(FollowerName);
        FLink->OnNotify = [this](Integer code, void*) {
            if (code != mmcLanguageChanged) return;
            for (const std::function<void()>& apply : FApply) apply();
        };
    }

    void Add(std::function<void()> apply) {
        // Runs before it is stored, so a callback that throws here is not kept.
        apply();
        FApply.push_back(std::move(apply));
    }

    static constexpr const char* FollowerName = "LanguageFollower";

private:
    std::vector<std::function<void()>> FApply;
    // Declared after FApply, so it is destroyed first and its handler never meets a list already
    // gone.
    std::unique_ptr<TQzLinkEvt> FLink;
};

}  // namespace

void FollowLanguage(TComponent& page, std::function<void()> apply) {
    auto* follower = dynamic_cast<TLanguageFollower*>(page.FindComponent(TLanguageFollower::FollowerName));
    if (!follower) follower = new TLanguageFollower(&page);
    follower->Add(std::move(apply));
}
