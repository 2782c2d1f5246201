// Shows the store's trouble, and asks it to write again.
#include "game/data/ProgressNotice.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/SettingsStore.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(ProgressNotice);

void ProgressNotice::onUpdate() {
    engine::SettingsStore& store = engine().store();
    if (!store.unsaved().empty() && (sinceRetry_ += time().deltaTime()) >= kRetrySeconds) {
        sinceRetry_ = 0;
        store.retry();
    }
    const bool unsaved = !store.unsaved().empty();
    if (unsaved) {
        std::string text = "Progress cannot be saved: " + store.unsaved();
        if (label->text != text) label->text = text;
    }
    if (banner->activeSelf() != unsaved) banner->setActive(unsaved);
}
