// The yes / no pair of an in-game menu: it slides out of the pressed button to confirm that
// button's choice and back into it when the choice is cancelled. Both menus keep the pair as two
// item records of their own; these functions move them.
#pragma once

#include <cstdint>

#include "platform/core/Geometry.h"
#include "src/app/UtilButtons.h"

namespace ConfirmSlide {

// The pair's spring while it stands out (a record takes part once its slide has ended).
void update(Util::t_menuItemData& yes, Util::t_menuItemData& no, float dt);

// Puts both on `from` and slides them `reach` to the right, yes `spread` below and no `spread`
// above, taking taps.
void slideOut(Util::t_menuItemData& yes, Util::t_menuItemData& no, const platform::Vec2& from, float reach,
              float spread);

// Slides both back into `into` and hides them there. A cancelled choice takes no tap while it
// slides back: yes would carry it out.
void slideBack(Util::t_menuItemData& yes, Util::t_menuItemData& no, const platform::Vec2& into);

// Carries out a confirmed choice: 1 home, 2 restart, 3 restart from the checkpoint.
void carryOut(int32_t mode);

}  // namespace ConfirmSlide
