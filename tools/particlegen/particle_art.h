#pragma once

#include "image.h"

// The particle pictures. All are white (tinted by the particles' colours) with soft alpha.
Image SoftDot(int size);
// Light without a core: a gaussian that fades out before the rim (glows behind things).
Image Halo(int size);
// A streak pointing up (particles that face their motion show its head first).
Image Spark(int width, int height);
Image Star(int size, int points);
// A column of cells of one height for a phase animation: four puffs growing softer.
Image SmokePuffs(int size, int rows);
Image Ring(int size);
// A wide glow with a bright core and four faint rays.
Image Flare(int size);
// The preview's calm 800 x 600 backdrop: dusk sky, hills and a lake.
Image Backdrop();
