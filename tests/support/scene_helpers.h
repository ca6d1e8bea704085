#pragma once

#include <vector>

class CObjectManager;
struct FrameInfo;
struct MessageRecord;

// The clock of one frame: the next frame number, step more game seconds, and the smooth values
// brought up to that time.
void AdvanceFrame(FrameInfo& frame, float step);
// A whole frame of the scene, step game seconds on: its events; the frame's click is let go.
std::vector<MessageRecord*> StepScene(CObjectManager& scene, FrameInfo& frame, float step);

// Empties a test's scene (an update between two clear-outs takes what dying objects left) and
// gives back what the test lent the particle and texture managers: the scene as the owner of
// effects, the cached effects, both file readers and the pictures. The texture device stays.
void ReleaseTestScene(CObjectManager& scene, FrameInfo& frame);

// A font table without the data file: every letter, digit and " -_.@" 10 pixels wide, so that
// each character but a blank measures 9.
void LoadPlainTestFont();
