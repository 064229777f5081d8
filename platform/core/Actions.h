// Every action kind the game runs, in one include: sequence, repeat forever, delay, callbacks,
// move, rotate, scale, fades, hide, and the interval base the game subclasses for its own
// curves. Frame animation of sprites lives with the sprites. No easing, no reversing.
//
// Timing, the same for every kind:
// - Frame: the director runs scheduled callbacks, then the action step, with one dt.
// - An action's clock starts in the frame it is run. Its first step is a zero step in that
//   frame's action step (or in the first one it gets, if its node is off stage or the director
//   paused): start state applied, leading instants fired, no time used. So k frames later its
//   clock reads k * dt, whether it was run from a scheduled callback, a touch, or a callback
//   of another action. Sequence(Delay 2.0, FadeIn 0.3, ...) run in frame N at 60 frames a
//   second starts fading in frame N + 120 and is fully in at frame N + 138.
// - Every later step advances by that frame's dt. An interval calls update(t) once a step,
//   with t = elapsed / duration, and update(1) exactly on the step that reaches its end (an
//   end nearer than FiniteTimeAction::kTimeEpsilon counts as reached). Duration 0 finishes on
//   its first step.
// - A sequence gives the time a part leaves over to the next part in the same step, so a long
//   dt can run through several parts; a part starts (reads its start values) only when the one
//   before it ends; an instant inside fires exactly once, even when a dt jumps over it.
// - RepeatForever carries leftover time into the next round the same way.
// - Start values: MoveTo from the position at start, RotateBy adds to the rotation at start,
//   ScaleTo from the scales at start, FadeTo from the opacity at start. Opacity values are
//   truncated to integers.
// - Actions run on hidden nodes; they are held while the node is off stage; removal with
//   cleanup, or the node's destruction, stops them. A callback may stop its own node's actions
//   or take the node out of the tree: nothing touches a dead action or node afterwards.
#pragma once

#include "platform/core/Action.h"
#include "platform/core/ActionComposite.h"
#include "platform/core/ActionFade.h"
#include "platform/core/ActionInstant.h"
#include "platform/core/ActionInterval.h"
#include "platform/core/ActionManager.h"
#include "platform/core/ActionTransform.h"
