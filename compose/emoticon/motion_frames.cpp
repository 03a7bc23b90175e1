// ComposeFrames of compose/frames.h: each frame lays the recipe's pieces as the motion's pose at
// that moment puts them, on the canvas and at the resolution ComposeRecipe uses for the size, so
// that the first frame, the still, and the others belong together.
#include <algorithm>
#include <cmath>

#include "compose/captions/glyph_source.h"
#include "compose/pictures/canvas.h"
#include "compose/emoticon/captioned_frames.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/frame_canvases.h"
#include "compose/emoticon/frames.h"
#include "compose/pictures/layer_transform.h"
#include "compose/parts/motion_parts.h"
#include "compose/emoticon/motion_poses.h"
#include "compose/pictures/outline.h"
#include "compose/pictures/resample.h"
#include "compose/pixels/scratch.h"

namespace compose {
namespace {

// What a piece hangs on: where it goes when the pose moves things.
enum class Carrier { Head, Features, Eyes, LeftHand, RightHand, AllHands };

struct ScenePiece {
    const DecodedPart* part = nullptr;
    Carrier carrier = Carrier::Head;
    PropKind prop = PropKind::None;  // a prop animates on its carrier
    bool closedEyes = false;         // shown instead of the open eyes while they are shut
    bool openEyes = false;
    bool wholeHands = false;         // the hands as one, unless the pose moves them apart
    bool halfHands = false;          // one of the hands, when the pose moves them apart
    bool tearDrop = false;           // a drop running down tears, `late` after the first one
    double late = 0;
    int firstColumn = 0, endColumn = 1 << 30;
    Box still;  // where it is in the still picture
};

struct Scene {
    SceneGeometry geometry;
    std::vector<ScenePiece> pieces;  // bottom to top
};

void AddPiece(Scene& scene, const DecodedPart* part, Carrier carrier, PropKind prop = PropKind::None) {
    if (part == nullptr) return;
    ScenePiece piece;
    piece.part = part;
    piece.carrier = carrier;
    piece.prop = prop;
    piece.still = ContentBox(*part);
    scene.pieces.push_back(piece);
}

// The drops of tears, one a side, the right one a little after the left.
void AddTearDrops(Scene& scene, const DecodedPart* drops) {
    if (drops == nullptr) return;
    const int half = scene.geometry.side / 2;
    for (int right = 0; right < 2; ++right) {
        AddPiece(scene, drops, Carrier::Features, PropKind::Tear);
        ScenePiece& piece = scene.pieces.back();
        piece.tearDrop = true;
        piece.late = 0.12 * right;
        piece.firstColumn = right ? half : 0;
        piece.endColumn = right ? scene.geometry.side : half;
        piece.still = ContentBox(*drops, piece.firstColumn, piece.endColumn);
    }
}

// The recipe's pieces at a resolution: split where the drawings exist, whole parts otherwise.
Scene BuildScene(const Recipe& recipe, PartResolution resolution) {
    Scene scene;
    SceneGeometry& geometry = scene.geometry;
    geometry.side = PartSide(resolution);
    geometry.gesture = recipe.gesture;

    const PartTraits faceTraits = TraitsOf(Layer::Face, recipe.face);
    const DecodedPart* head = FindMotionPiece(Layer::Face, recipe.face, Piece::Head, resolution);
    const DecodedPart* features = FindMotionPiece(Layer::Face, recipe.face, Piece::Features, resolution);
    if (head != nullptr && features != nullptr) {
        AddPiece(scene, head, Carrier::Head);
        AddPiece(scene, features, Carrier::Features);
        if (faceTraits.prop != PropKind::None) {
            AddPiece(scene, FindMotionPiece(Layer::Face, recipe.face, Piece::Prop, resolution), Carrier::Features,
                     faceTraits.prop);
        }
        geometry.head = ContentBox(*head);
    } else {
        const DecodedPart* face = FindDecodedPart(Layer::Face, recipe.face, resolution);
        AddPiece(scene, face, Carrier::Head);
        if (face != nullptr) geometry.head = ContentBox(*face);
    }

    if (recipe.gesture != 0) {
        const PartTraits traits = TraitsOf(Layer::Gesture, recipe.gesture);
        const DecodedPart* base = FindMotionPiece(Layer::Gesture, recipe.gesture, Piece::Base, resolution);
        const DecodedPart* prop = nullptr;
        if (base != nullptr && traits.prop != PropKind::None) {
            prop = FindMotionPiece(Layer::Gesture, recipe.gesture, Piece::Prop, resolution);
        }
        if (base == nullptr || (traits.prop != PropKind::None && prop == nullptr)) {
            base = FindDecodedPart(Layer::Gesture, recipe.gesture, resolution);
            prop = nullptr;
        }
        if (base != nullptr) {
            const int half = geometry.side / 2;
            geometry.hands = ContentBox(*base);
            geometry.leftHand = ContentBox(*base, 0, half);
            geometry.rightHand = ContentBox(*base, half, geometry.side);
            AddPiece(scene, base, Carrier::AllHands);
            scene.pieces.back().wholeHands = true;
            for (Carrier carrier : {Carrier::LeftHand, Carrier::RightHand}) {
                AddPiece(scene, base, carrier);
                ScenePiece& piece = scene.pieces.back();
                piece.halfHands = true;
                piece.firstColumn = carrier == Carrier::LeftHand ? 0 : half;
                piece.endColumn = carrier == Carrier::LeftHand ? half : geometry.side;
                piece.still = ContentBox(*base, piece.firstColumn, piece.endColumn);
            }
        }
        if (prop != nullptr) {
            AddPiece(scene, prop, Carrier::AllHands, traits.prop);
            const Box box = scene.pieces.back().still;
            scene.pieces.back().carrier =
                (box.left + box.right) / 2 < geometry.side / 2 ? Carrier::LeftHand : Carrier::RightHand;
        }
    }

    const PartTraits eyeTraits = TraitsOf(Layer::Eyes, recipe.eyes);
    geometry.lids = eyeTraits.lids;
    const DecodedPart* eyes = FindMotionPiece(Layer::Eyes, recipe.eyes, Piece::Base, resolution);
    const DecodedPart* eyeProp = nullptr;
    if (eyes != nullptr && eyeTraits.prop != PropKind::None) {
        eyeProp = FindMotionPiece(Layer::Eyes, recipe.eyes, Piece::Prop, resolution);
    }
    if (eyes == nullptr || (eyeTraits.prop != PropKind::None && eyeProp == nullptr)) {
        eyes = FindDecodedPart(Layer::Eyes, recipe.eyes, resolution);
        eyeProp = nullptr;
    }
    AddPiece(scene, eyes, Carrier::Eyes);
    if (eyes != nullptr) {
        scene.pieces.back().openEyes = true;
        geometry.eyes = ContentBox(*eyes);
    }
    const DecodedPart* closed =
        eyeTraits.lids == Lids::Lidded ? FindMotionPiece(Layer::Eyes, recipe.eyes, Piece::Closed, resolution) : nullptr;
    if (closed != nullptr) {
        AddPiece(scene, closed, Carrier::Eyes);
        scene.pieces.back().closedEyes = true;
        geometry.hasClosedEyes = true;
    }
    if (eyeProp != nullptr) {
        AddPiece(scene, eyeProp, Carrier::Features, eyeTraits.prop);
        if (eyeTraits.prop == PropKind::Tear) {
            AddTearDrops(scene, FindMotionPiece(Layer::Eyes, recipe.eyes, Piece::Drop, resolution));
        }
    }
    return scene;
}

bool IsHands(Carrier carrier) {
    return carrier == Carrier::LeftHand || carrier == Carrier::RightHand || carrier == Carrier::AllHands;
}

// Whether the piece is laid in the pose: closed or open eyes, hands as one or apart.
bool IsShown(const ScenePiece& piece, const Pose& pose, const SceneGeometry& geometry) {
    if (piece.closedEyes) return pose.eyesClosed;
    if (piece.openEyes && pose.eyesClosed && geometry.hasClosedEyes) return false;
    if (piece.wholeHands) return !pose.handsInHalves;
    if (piece.halfHands) return pose.handsInHalves;
    return true;
}

// The map of a piece's carrier in the pose, before the motion is fitted inside the canvas.
Affine CarrierMap(const Pose& pose, Carrier carrier, const SceneGeometry& geometry) {
    const Affine headMap = Then(pose.head, pose.body);
    // A hand's prop goes where the hand goes.
    const bool fromBelow = geometry.hands.bottom >= geometry.side;
    const Affine& handsBody = pose.handsKeepToEdge && fromBelow ? pose.handsBody : pose.body;
    switch (carrier) {
    case Carrier::Head: return headMap;
    case Carrier::Features: return Then(pose.features, headMap);
    case Carrier::Eyes: return Then(Then(pose.eyes, pose.features), headMap);
    case Carrier::LeftHand:
    case Carrier::AllHands: return Then(pose.hands, handsBody);
    case Carrier::RightHand: return Then(pose.handsInHalves ? pose.rightHand : pose.hands, handsBody);
    }
    return Affine{};
}

// Hands drawn down to the canvas's last row are arms coming in from below: their lower edge is
// not an edge, and moving them shows more of the arm.
bool ComesFromBelow(const ScenePiece& piece, int side) {
    return IsHands(piece.carrier) && piece.prop == PropKind::None && piece.still.bottom >= side;
}

// How far from the canvas's edge a moved piece stays, in part pixels, so that nothing reaches the
// outermost pixels of the picture: one picture pixel and the spread of the sampling.
double EdgeMargin(int side, int size) {
    return std::ceil(static_cast<double>(side) / size) + 2;
}

// Where a piece may go: inside the margin, or as far out as it already is in the still.
Box Allowed(const ScenePiece& piece, double margin, int side) {
    return Union(piece.still, Box{margin, margin, side - margin, side - margin});
}

// The scaling about the canvas's centre that brings every moved piece inside where it may go:
// 1 when they all are. It changes smoothly with the pose, so a hop that would leave the canvas
// shrinks the emoticon a little instead.
Affine FitInside(const std::vector<Affine>& maps, const std::vector<bool>& fitted, const Scene& scene,
                 double margin) {
    const double side = scene.geometry.side, centre = side / 2;
    double kx = 1, ky = 1;
    for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
        const ScenePiece& piece = scene.pieces[i];
        if (!fitted[i] || piece.prop != PropKind::None || maps[i].IsIdentity() || piece.still.Empty()) continue;
        const Box moved = MappedBox(piece.still, maps[i]);
        const Box allowed = Allowed(piece, margin, scene.geometry.side);
        if (moved.left < allowed.left) kx = std::min(kx, (centre - allowed.left) / (centre - moved.left));
        if (moved.right > allowed.right) kx = std::min(kx, (allowed.right - centre) / (moved.right - centre));
        if (moved.top < allowed.top) ky = std::min(ky, (centre - allowed.top) / (centre - moved.top));
        if (!ComesFromBelow(piece, scene.geometry.side) && moved.bottom > allowed.bottom) {
            ky = std::min(ky, (allowed.bottom - centre) / (moved.bottom - centre));
        }
    }
    if (kx == 1 && ky == 1) return Affine{};
    return ScalingAbout(centre, centre, kx, ky);
}

// Drops (tears' and sweat) fall off the canvas through its bottom edge.
bool FallsOff(const ScenePiece& piece) {
    return piece.tearDrop || piece.prop == PropKind::Sweat;
}

// A prop stays where it may go by moving back, not by shrinking everything; one that touches an
// edge of the canvas in the still keeps its place along that edge. A drop that falls off keeps
// only within the sides: the bottom edge cuts it (BottomCutRow).
Affine KeepPropInside(const ScenePiece& piece, const Affine& map, double margin, int side) {
    const Box moved = MappedBox(piece.still, map);
    const Box allowed = Allowed(piece, margin, side);
    const bool falls = FallsOff(piece);
    double dx = 0, dy = 0;
    const bool atTopOrBottom = piece.still.top < margin || piece.still.bottom > side - margin;
    const bool atLeftOrRight = piece.still.left < margin || piece.still.right > side - margin;
    if (atTopOrBottom) dx = (piece.still.left + piece.still.right - moved.left - moved.right) / 2;
    if (atLeftOrRight && !falls) dy = (piece.still.top + piece.still.bottom - moved.top - moved.bottom) / 2;
    if (moved.left + dx < allowed.left) dx = allowed.left - moved.left;
    if (moved.right + dx > allowed.right) dx = allowed.right - moved.right;
    if (moved.top + dy < allowed.top) dy = allowed.top - moved.top;
    if (!falls && moved.bottom + dy > allowed.bottom) dy = allowed.bottom - moved.bottom;
    return Then(map, Translation(dx, dy));
}

// Where falling drops end: above the rows of the canvas that make the picture's last row at the
// size (a row more when enlarging, where the cubic reaches one further).
int BottomCutRow(int side, int size) {
    const int cut = static_cast<int>(std::ceil(static_cast<double>(side) / size)) + (size > side ? 1 : 0);
    return side - cut;
}

// Frames 1 to count − 1 of the motion, each handed to `make(index, scene, phase)`; frame 0 is the
// still picture, made by the caller. The scene is built once for them all.
template <typename MakeMoment>
void ForEachMovingFrame(const Recipe& recipe, int size, int count, MakeMoment make) {
    if (count <= 1) return;
    const Scene scene = BuildScene(recipe, ResolutionFor(size));
    for (int i = 1; i < count; ++i) make(static_cast<std::size_t>(i), scene, static_cast<double>(i) / count);
}

// One moving frame of the scene at phase t, for the size, on `canvas`.
void ComposeMomentCanvas(const Scene& scene, Motion motion, double t, int size, Canvas& canvas) {
    const int side = scene.geometry.side;
    const Pose pose = PoseAt(motion, t, scene.geometry);
    const double margin = EdgeMargin(side, size);

    std::vector<Affine> maps(scene.pieces.size());
    std::vector<bool> shown(scene.pieces.size());
    for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
        maps[i] = CarrierMap(pose, scene.pieces[i].carrier, scene.geometry);
        shown[i] = IsShown(scene.pieces[i], pose, scene.geometry);
    }
    // Hands kept to the canvas's edge are fitted on their own: they stay where they come in.
    const bool handsKeptToEdge = pose.handsKeepToEdge && scene.geometry.hands.bottom >= side;
    std::vector<bool> fitted(scene.pieces.size()), keptHands(scene.pieces.size());
    for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
        keptHands[i] = shown[i] && handsKeptToEdge && IsHands(scene.pieces[i].carrier);
        fitted[i] = shown[i] && !keptHands[i];
    }
    const Affine fit = FitInside(maps, fitted, scene, margin);
    const Affine handsFit = FitInside(maps, keptHands, scene, margin);
    std::vector<float> opacity(scene.pieces.size(), 1.0f);
    for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
        const ScenePiece& piece = scene.pieces[i];
        if (!maps[i].IsIdentity()) maps[i] = Then(maps[i], keptHands[i] ? handsFit : fit);
        if (piece.prop == PropKind::None) continue;
        const PropState state =
            piece.tearDrop ? TearDropAt(t, piece.still, side, piece.late) : PropAt(piece.prop, t, piece.still, side);
        opacity[i] = state.opacity;
        maps[i] = KeepPropInside(piece, Then(state.move, maps[i]), margin, side);
    }

    Scratch<Canvas> borrowedScratch;
    Scratch<CoverMask> borrowedHeadCover, borrowedEyesCover;
    Canvas& scratch = *borrowedScratch;
    CoverMask& headCover = *borrowedHeadCover;
    CoverMask& eyesCover = *borrowedEyesCover;
    canvas.Clear(side);
    bool headCovered = false;
    for (std::size_t i = 0; i < scene.pieces.size(); ++i) {
        const ScenePiece& piece = scene.pieces[i];
        if (!shown[i]) continue;
        Placement placement;
        placement.toCanvas = maps[i];
        placement.opacity = opacity[i];
        placement.continuesBelow = ComesFromBelow(piece, side);
        placement.firstColumn = piece.firstColumn;
        placement.endColumn = piece.endColumn;
        if (FallsOff(piece)) placement.endRow = BottomCutRow(side, size);
        const bool sliding = piece.prop == PropKind::None &&
                             ((piece.carrier == Carrier::Features && pose.clipFeatures) ||
                              (piece.carrier == Carrier::Eyes && pose.clipEyes));
        if (sliding && headCovered) {
            if (piece.carrier == Carrier::Features) {
                placement.clip = &headCover;
            } else {
                // Eyes that reach past the head (a headband) keep showing where they were.
                scratch.Clear(side);
                Placement unslid = placement;
                unslid.toCanvas = Then(Then(pose.head, pose.body), fit);
                BlendPlaced(scratch, *piece.part, unslid);
                StoreCover(scratch, eyesCover);
                UniteCover(eyesCover, headCover);
                placement.clip = &eyesCover;
            }
        }
        BlendPlaced(canvas, *piece.part, placement);
        if (piece.carrier == Carrier::Head && piece.prop == PropKind::None && (pose.clipFeatures || pose.clipEyes)) {
            StoreCover(canvas, headCover);
            headCovered = true;
        }
    }
}

// One moving frame of the scene at phase t, at the size, into `picture`.
void ComposeMoment(const Scene& scene, Motion motion, double t, int size, Picture& picture) {
    Scratch<Canvas> borrowedCanvas;
    ComposeMomentCanvas(scene, motion, t, size, *borrowedCanvas);
    Resample(*borrowedCanvas, size, picture);
}

}  // namespace

int ComposeFrameCanvases(const Recipe& recipe, int size, std::vector<Canvas>& canvases) {
    const Motion motion = static_cast<Motion>(recipe.motion);
    const MotionTiming timing = TimingOf(motion);
    // Never fewer: canvases kept from a longer loop are cleared faster than made anew.
    if (canvases.size() < static_cast<std::size_t>(timing.frames)) canvases.resize(static_cast<std::size_t>(timing.frames));
    if (!ComposeStillCanvas(recipe, size, canvases[0])) return 0;
    ForEachMovingFrame(recipe, size, timing.frames, [&](std::size_t i, const Scene& scene, double t) {
        ComposeMomentCanvas(scene, motion, t, size, canvases[i]);
    });
    return timing.frames;
}

bool ShowsCaption(const Recipe& recipe, const Look& look) {
    return !recipe.caption.empty() && look.size >= kMinCaptionSize && IsValidOutputSize(look.size);
}

Frames ComposeFrames(const Recipe& recipe, const Look& look) {
    Frames frames;
    // A part this machine lacks draws nothing: no frame rather than frames of nothing.
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(look.size) || !RecipeMissingPart(recipe).empty()) return frames;
    if (ShowsCaption(recipe, look)) {
        if (!ComposeCaptionedFrames(recipe, look, frames)) frames.clear();
        return frames;
    }
    const Motion motion = static_cast<Motion>(recipe.motion);
    const MotionTiming timing = TimingOf(motion);
    frames.resize(static_cast<std::size_t>(timing.frames));
    for (Frame& frame : frames) frame.delay = timing.delay;
    ComposeRecipeInto(recipe, look.size, frames[0].picture);
    ForEachMovingFrame(recipe, look.size, timing.frames, [&](std::size_t i, const Scene& scene, double t) {
        ComposeMoment(scene, motion, t, look.size, frames[i].picture);
    });
    if (look.outline) AddOutline(frames);
    return frames;
}

Picture ComposeRecipe(const Recipe& recipe, const Look& look) {
    Recipe still = recipe;
    still.motion = 0;
    Frames frames = ComposeFrames(still, look);
    return frames.empty() ? Picture() : std::move(frames.front().picture);
}

}  // namespace compose
