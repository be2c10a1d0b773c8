/*
 * Keeps the active language and pushes each change to the linked followers; linking the same
 * follower twice has no effect.
 */
#include "platform/ui/Language.h"

namespace pui {

LanguageDispatcher& LanguageDispatcher::instance() {
    static LanguageDispatcher dispatcher;
    return dispatcher;
}

void LanguageDispatcher::setActiveLanguage(int language) {
    active_ = language;
    // Destroyed followers read as null and are dropped. The loop walks a copy, so linking or
    // unlinking during setLanguage leaves it intact.
    followers_.removeAll(nullptr);
    const auto linked = followers_;
    for (const auto& f : linked)
        if (f) f->setLanguage(language);
}

void LanguageDispatcher::link(LanguageFollower* follower) {
    if (!followers_.contains(follower)) followers_.append(follower);
}

void LanguageDispatcher::unlink(LanguageFollower* follower) {
    followers_.removeAll(follower);
}

}  // namespace pui
