#pragma once

class CObjectManager;
struct FrameInfo;

// Empties a test's scene (an update between two clear-outs takes what dying objects left) and
// gives back what the test lent the particle and texture managers: the scene as the owner of
// effects, the cached effects, both file readers and the pictures. The texture device stays.
void ReleaseTestScene(CObjectManager& scene, FrameInfo& frame);

// A font table without the data file: every letter, digit and " -_.@" 10 pixels wide, so that
// each character but a blank measures 9.
void LoadPlainTestFont();
