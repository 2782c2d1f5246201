// Shows the store's trouble, and asks it to write again.
#include "game/data/ProgressNotice.h"

#include "engine/scene/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

// Polls the store on each update and makes the banner, its label and the quit panel's line follow
// what is still unsaved, writing to them only on a difference.
ENGINE_REGISTER(ProgressNotice);

void ProgressNotice::onUpdate() {
    engine::SettingsStore& store = engine().store();
    // Time counts only while something is unsaved, and a part count carries over to the next
    // trouble.
    if (!store.unsaved().empty() && (sinceRetry_ += time().deltaTime()) >= kRetrySeconds) {
        sinceRetry_ = 0;
        store.retry();
    }
    // Asked again, since the retry above may have changed the answer.
    const bool unsaved = !store.unsaved().empty();
    if (unsaved) {
        std::string text = "Progress cannot be saved: " + store.unsaved();
        if (label->text != text) label->text = text;
    }
    if (banner->activeSelf() != unsaved) banner->setActive(unsaved);
    const char* hint = unsaved ? kProgressNotSaved : kProgressSaved;
    if (quitHint && quitHint->text != hint) quitHint->text = hint;
}
