#pragma once

#include <string>

class CDrawedObject;
class CFont;
class CObjectManager;

// What the main menu puts on screen besides its dialogs: pictures of a given size around a
// centre, and lines of text, each made through the factory on its layer.
CDrawedObject* MakePicture(CObjectManager* scene, int layer, const std::string& name, float width, float height,
                           float x, float y, int filtered = 0);
CFont* MakeText(CObjectManager* scene, int layer, float x, float y);
// The text at its key, centred on x, on the line y.
void PlaceCentred(CFont& text, const std::string& key, float x, float y);
