#pragma once

#include <string>

class CBaseMenuBig;
class CDrawedObject;
class CObjectManager;

// The level's screen furniture, made through the factory by its type and set up: the bottom
// panel, the flask, floating scores, the info box, the in-level help picture and the final picture. Each gives
// null when the factory makes no object of its type (tests plug classes out); the level mode
// guards every use.

// The panel (type 9) on the layer, built from its picture.
CDrawedObject* CreateDownMenu(CObjectManager* scene, int layer, const std::string& picture);
// The flask (type 17, argument 1) on the layer, set up.
CDrawedObject* CreateFlask(CObjectManager* scene, int layer);
// A floating score (type 43, layer 12) at (x, y). The points reach the player's score whether
// or not the factory makes the hint.
void CreateFloatingScore(CObjectManager* scene, float x, float y, int points);
// The three-line info box (type 31) on the layer, shown with the lines.
CBaseMenuBig* ShowInfoBox(CObjectManager* scene, int layer, const std::string lines[3]);
// An in-level help picture (type 48) on the layer, centred at (x, y), the scene not dimmed.
CBaseMenuBig* ShowHelpPicture(CObjectManager* scene, int layer, const std::string& picture, float x, float y);
// The final picture after the victory story (type 49) on the layer, shown.
CBaseMenuBig* ShowFinalMenu(CObjectManager* scene, int layer);
