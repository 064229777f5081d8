#include "src/scenes/FrontEndButtons.h"

#include "platform/core/Node.h"
#include "src/ui/RotatingLabel.h"

void FrontEndButtons::startAtHome(Util::t_menuItemData& item) {
    item.from = item.base;
    item.to = item.base;
    item.update(100.0f);
}

void FrontEndButtons::follow(Util::t_menuItemData& item, float dt) {
    item.update(dt);
    if (item.node != nullptr) item.node->setPosition(item.getPosition());
}

RotatingLabel* FrontEndButtons::addUprightTurner(platform::Node* layer,
                                                 const std::vector<platform::Node*>& nodes) {
    RotatingLabel* turner = new RotatingLabel();
    turner->init(true, nodes);
    turner->setFollowAccelerometer(true);
    // Start from the tilt the device reports now, so the first frame already shows the
    // buttons upright instead of springing over to it from the interface's angle.
    turner->checkAccelerometerData(true);
    turner->updateAllSpriteRotation();
    layer->addChild(turner);
    return turner;
}
