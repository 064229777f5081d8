// The root of what the director shows: a node sized to the window that places its lower-left
// corner at its position whatever its anchor. It does not run itself; the director enters it.
#pragma once

#include "platform/core/Node.h"

namespace platform {

class Scene : public Node {
public:
    static Scene* create();
    // Sizes the scene to the director's window; subclasses call it from their own init.
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace platform
