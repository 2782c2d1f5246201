// Undo and redo of authoring mode; see BuildHistory.h.
#include "game/maps/BuildHistory.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/audio/SongManager.h"
#include "game/maps/MapManager.h"
#include "game/maps/PlayCreateLine.h"
#include "game/play/nodeTap.h"

// Keeps two stacks of steps, done and undone, and moves the builder between snapshots of its
// state. Starting a step captures the state before a tap. Undo captures the state after it, takes
// out the objects added since, and restores the first snapshot; redo puts the objects back and
// restores the second. Objects are told apart by child index alone, so this relies on new pieces
// being appended at the end of their container. The index order here (lines, nodes, diamonds) must
// match the count arrays below.
engine::SceneObject* BuildHistory::container(const PlayCreateLine& builder, int i) {
    return i == 0 ? builder.CREATELINE : i == 1 ? builder.CREATEDOTTAP : builder.DIAMON;
}

BuildHistory::Moment BuildHistory::capture(const PlayCreateLine& b) {
    Moment m;
    m.position = b.object().position();
    m.startPos = b.startPos;
    m.endPos = b.endPos;
    m.tapPos = b.tapPos;
    m.speedOnGame = b.speedOnGame;
    m.angleLine = b.angleLine;
    m.countTap = b.countTap;
    m.angleRosMove = b.angleRosMove;
    m.angleConner = b.angleConner;
    m.isTapRunGame = b.isTapRunGame;
    m.isDiamon = b.isDiamon;
    m.countTimeDiamon = b.countTimeDiamon;
    m.countNumDiamon = b.countNumDiamon;
    m.timeSong = b.timeSong;
    m.tapTime = b.tapTime;
    // Same order as container(). A container that is not set leaves its count at 0, and undo skips
    // it.
    size_t* counts[3] = {&m.lines, &m.nodes, &m.diamonds};
    for (int i = 0; i < 3; ++i)
        if (engine::SceneObject* c = container(b, i)) *counts[i] = c->childCount();
    if (const MapManager* record = b.CREATELINE ? b.CREATELINE->get<MapManager>() : nullptr) {
        m.countNote = record->countNote;
        m.iStarOne = record->iStarOne;
        m.iStarTwo = record->iStarTwo;
    }
    // Placing an end piece turns existing nodes into stars, so counts alone could not bring back
    // how the earlier nodes looked.
    if (b.CREATEDOTTAP)
        for (engine::SceneObject* node : b.CREATEDOTTAP->children()) {
            NodeLook look{"", node->tag(), false};
            if (auto* sprite = node->get<engine::Sprite>()) look.sprite = sprite->sprite;
            if (auto* tap = node->get<nodeTap>()) look.isStar = tap->isStar;
            m.looks.push_back(look);
        }
    return m;
}

void BuildHistory::restore(PlayCreateLine& b, const Moment& m) {
    b.object().setPosition(m.position);
    // The snapshot holds no rotation of its own; the heading is rebuilt from angleRosMove, which
    // tapCreate also applies after each tap.
    b.object().setLocalRotation(static_cast<float>(m.angleRosMove));
    b.startPos = m.startPos;
    b.endPos = m.endPos;
    b.tapPos = m.tapPos;
    b.speedOnGame = m.speedOnGame;
    b.angleLine = m.angleLine;
    b.countTap = m.countTap;
    b.angleRosMove = m.angleRosMove;
    b.angleConner = m.angleConner;
    b.isTapRunGame = m.isTapRunGame;
    b.isDiamon = m.isDiamon;
    b.countTimeDiamon = m.countTimeDiamon;
    b.countNumDiamon = m.countNumDiamon;
    b.timeSong = m.timeSong;
    b.tapTime = m.tapTime;
    if (MapManager* record = b.CREATELINE ? b.CREATELINE->get<MapManager>() : nullptr) {
        record->countNote = m.countNote;
        record->iStarOne = m.iStarOne;
        record->iStarTwo = m.iStarTwo;
    }
    // Looks are matched to nodes by index, so the container must already hold the snapshot's
    // nodes: undo removes objects before calling this, redo adds them first.
    if (b.CREATEDOTTAP)
        for (size_t i = 0; i < m.looks.size() && i < b.CREATEDOTTAP->childCount(); ++i) {
            engine::SceneObject* node = b.CREATEDOTTAP->child(i);
            node->setTag(m.looks[i].tag);
            if (auto* sprite = node->get<engine::Sprite>()) sprite->sprite = m.looks[i].sprite;
            if (auto* tap = node->get<nodeTap>()) tap->isStar = m.looks[i].isStar;
        }
    // The song goes back with the builder: from the moment's time, or silent before the first tap.
    if (SongManager* song = SongManager::instance) {
        if (m.isTapRunGame)
            song->PlaySongRunAt(m.timeSong);
        else
            song->StopSong();
    }
}

engine::SceneObject* BuildHistory::parked(PlayCreateLine& builder) {
    if (!parked_) {
        parked_ = builder.scene().create("UNDONE");
        parked_->setActive(false);
    }
    return parked_;
}

// Only undone steps hold objects in placed; redo empties the lists, so a step back in done_ owns
// nothing to destroy.
void BuildHistory::forget(Step& step) {
    for (auto& objects : step.placed)
        for (engine::SceneObject* o : objects) o->destroy();
}

void BuildHistory::beginStep(PlayCreateLine& builder) {
    // A new tap starts a different track from here, so the undone steps can no longer be redone
    // and their parked objects go with them.
    for (Step& s : undone_) forget(s);
    undone_.clear();
    done_.push_back({capture(builder), {}, {}});
}

bool BuildHistory::undo(PlayCreateLine& builder) {
    if (done_.empty()) return false;
    Step step = std::move(done_.back());
    done_.pop_back();
    // Captured before anything is moved out, so that redo gets the looks of all nodes, including
    // those this step placed.
    step.after = capture(builder);
    const size_t keep[3] = {step.before.lines, step.before.nodes, step.before.diamonds};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* c = container(builder, i);
        while (c && c->childCount() > keep[i]) {
            // Taking the child at the same index each time works because the rest shift down: with
            // 7 children and 4 to keep, index 4 yields the old 4, 5 and 6, in their original
            // order.
            engine::SceneObject* o = c->child(keep[i]);
            step.placed[i].push_back(o);
            o->setParent(parked(builder), true);
        }
    }
    restore(builder, step.before);
    undone_.push_back(std::move(step));
    return true;
}

bool BuildHistory::redo(PlayCreateLine& builder) {
    if (undone_.empty()) return false;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* c = container(builder, i);
        // Appending in stored order gives each object its former index back.
        for (engine::SceneObject* o : step.placed[i]) o->setParent(c, true);
        step.placed[i].clear();
    }
    restore(builder, step.after);
    // The step keeps its before snapshot and can be undone again. Unlike beginStep, this leaves
    // the other undone steps in place.
    done_.push_back(std::move(step));
    return true;
}
