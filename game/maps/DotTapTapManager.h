// The node container's manager: its reset lists the tap nodes for the run and switches only the
// first few on.
#pragma once

#include "engine/scene/Manager.h"

class DotTapTapManager : public engine::Manager<DotTapTapManager> {
public:
    ENGINE_TYPE(DotTapTapManager)

    /// Refills PlayerController::listDotTapTap with this container's children in order, and
    /// shows the first kShownNodes of them, hiding the rest.
    void resetDotTap();

    static constexpr size_t kShownNodes = 5;

    void onStart() override;
    void onDestroy() override;

protected:
    /// NOTE: claimed when the manager starts, not when it is created (see MapManager).
    void claimInstance() override {}
};
