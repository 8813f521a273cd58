#pragma once

#include <QString>

#include <span>

// The faces the window and the reports were laid out in, and the installed
// families with the same character widths (the Liberation fonts, a
// dependency of the program) that stand in for them.
struct FaceStandIn
{
    const char* face;
    const char* family;
};

// The design's faces first, then the generic sans-serif names under which
// the toolkit asks for the interface font when no desktop sets one.
std::span<const FaceStandIn> faceStandIns();

// The program's own fixed-pitch face, for text laid out in columns of
// blanks (the help): "Courier New", which stands in as Liberation Mono. The
// desktop's fixed font may be a face whose characters are not all equally
// wide.
QString fixedPitchFace();

// Makes every font that asks for one of these faces use its stand-in family
// first, whatever fontconfig would choose (on a system with only a few fonts
// it picks a monospace face for "sans-serif"), so the captions fit their
// labels and a report breaks its lines and pages the same on every machine.
// A face installed under its own name is still used. Call once, before the
// application object is made: fonts resolved before are not looked up again.
void useFaceStandIns();
