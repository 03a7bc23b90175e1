// What each motion does at a moment of its loop: where the body, the head, the features, the eyes
// and the hands are, and how a prop moves; the same at every size, in units of the parts' side.
#pragma once

#include "compose/pictures/layer_transform.h"
#include "compose/emoticon/motion.h"
#include "compose/parts/motion_parts.h"

namespace compose {

// A motion's loop: how many frames and each one's delay in hundredths of a second.
struct MotionTiming {
    int frames = 1;
    int delay = 100;
};

MotionTiming TimingOf(Motion motion);

// Where a recipe's pieces are when still, in part pixels.
struct SceneGeometry {
    int side = 0;
    Box head;        // the face's disc (the whole face when it has no pieces)
    Box eyes;        // the open eyes without prop
    Box hands;       // the hands without prop; empty for "不使用"
    Box leftHand;    // the hands' left and right halves, for gestures made of two hands
    Box rightHand;
    int gesture = 0;     // the gesture's list index
    Lids lids = Lids::Unknown;
    bool hasClosedEyes = false;  // a closed-eyes drawing exists
};

// The maps of one moment. A point of a piece goes through them innermost first: eyes, features,
// head, body for the eyes; features, head, body for the features; hands, body for the hands.
struct Pose {
    Affine body;
    // What of the body's move the hands take: all of it unless said otherwise. Hands drawn in from
    // below the canvas do not leave its edge, or the cut of the arm would show.
    bool handsKeepToEdge = false;
    Affine handsBody;
    Affine head;
    Affine features;  // the face's features and the eyes sliding over the head
    Affine eyes;      // the eyes alone (blinking)
    bool eyesClosed = false;  // the closed drawing instead of the open eyes
    bool clipFeatures = false;  // the features slide over the head and stay on it
    bool clipEyes = false;      // so do the eyes (where they were not already past the head)
    bool handsInHalves = false;  // the left and right hands move apart
    Affine hands;       // all hands, or the left half
    Affine rightHand;   // the right half when in halves
};

// The pose of the motion at phase t (0 ≤ t < 1, frame i of n at i / n); phase 0 is the still.
Pose PoseAt(Motion motion, double t, const SceneGeometry& scene);

// How a prop moves on its carrier at phase t: a map about its own box and its opacity.
struct PropState {
    Affine move;
    float opacity = 1.0f;
};

// Tears' streams stay as drawn; sweat slides down and drips off the canvas, then a new drop swells.
// Drops are whole or not there: half faded over the face, blue turns into an olive smear.
PropState PropAt(PropKind kind, double t, const Box& prop, int side);

// A drop of tears at phase t: not there in the still, it swells under the eye, runs down the
// stream and falls off the canvas, `late` of the loop after the loop's first drop.
PropState TearDropAt(double t, const Box& drop, int side, double late);

}  // namespace compose
