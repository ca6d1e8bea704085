#pragma once

class CBall;

// What a bonus ball does when it fires, by the first bit of its kind in the bonus table's
// order (frozen, freeze, lightning, destroy, paint, fire, stop, crosshair, back; coin for hits
// only): particles and sound scaled by the player's upgrade level, and the chain action.
// `shot` is the launcher's ball when a shot hit the bonus ball (it is then removed), null when
// the ball fires inside its chain. False when no row applies.
bool RunBonusAction(CBall* ball, CBall* shot);
