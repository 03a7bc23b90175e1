#include "compose/emoticon/motion_poses.h"

#include <algorithm>
#include <cmath>

#include "compose/parts/own_parts.h"

namespace compose {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Smooth(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return v * v * (3 - 2 * v);
}

// A rise and fall over [from, to): 0 at both ends and outside, 1 in the middle.
double Bump(double t, double from, double to) {
    if (t <= from || t >= to) return 0.0;
    const double s = std::sin(kPi * (t - from) / (to - from));
    return s * s;
}

double CentreX(const Box& box) {
    return (box.left + box.right) / 2;
}
double CentreY(const Box& box) {
    return (box.top + box.bottom) / 2;
}

// 眨眼: the eyes close for a moment near the end of the loop. Styles with lids shut (their closed
// drawing once nearly shut); styles without lids pulse instead.
void Blink(double t, const SceneGeometry& scene, Pose& pose) {
    const double closing = Bump(t, 0.55, 0.95) > 0 ? std::sin(kPi * (t - 0.55) / 0.40) : 0.0;
    if (closing <= 0) return;
    const double x = CentreX(scene.eyes), y = CentreY(scene.eyes);
    if (scene.lids == Lids::Lidless) {
        const double grow = 1 + 0.14 * closing;
        pose.eyes = ScalingAbout(x, y, grow, grow);
        return;
    }
    if (scene.hasClosedEyes && closing >= 0.7) {
        pose.eyesClosed = true;
        return;
    }
    pose.eyes = ScalingAbout(x, y, 1, 1 - 0.88 * closing);
}

// 点头: the head dips twice, squashing a little on its chin; the face looks down within it.
void Nod(double t, const SceneGeometry& scene, Pose& pose) {
    const double s = std::sin(2 * kPi * t);
    const double dip = s * s;
    if (dip <= 0) return;
    const double x = CentreX(scene.head);
    pose.head = Then(ScalingAbout(x, scene.head.bottom, 1 + 0.03 * dip, 1 - 0.06 * dip),
                     Translation(0, 0.035 * scene.side * dip));
    pose.features = Then(ScalingAbout(x, CentreY(scene.head), 1, 1 - 0.05 * dip), Translation(0, 0.04 * scene.side * dip));
    // A mouth near the chin would look past the head; the eyes sit well inside it.
    pose.clipFeatures = true;
}

// 摇头: the features and eyes slide left and right over the round head, narrowing at the sides.
void Shake(double t, const SceneGeometry& scene, Pose& pose) {
    const double s = std::sin(2 * kPi * t);
    if (s == 0) return;
    const double x = CentreX(scene.head);
    pose.features = Then(ScalingAbout(x, CentreY(scene.head), 1 - 0.12 * std::fabs(s), 1),
                         Translation(0.085 * scene.side * s, 0));
    pose.clipFeatures = true;
    pose.clipEyes = true;
}

// 跳跳: crouch, spring up stretched, land squashed, settle. Key moments (phase, height, squash).
void Hop(double t, const SceneGeometry& scene, Pose& pose) {
    static const struct {
        double t, lift, tall;
    } kKeys[] = {{0.00, 0.00, 1.00}, {0.12, 0.00, 0.88}, {0.24, 0.60, 1.08}, {0.38, 1.00, 1.00}, {0.52, 0.55, 1.04},
                 {0.62, 0.00, 0.86}, {0.74, 0.00, 1.04}, {0.86, 0.00, 0.98}, {1.00, 0.00, 1.00}};
    std::size_t k = 0;
    while (k + 2 < std::size(kKeys) && t >= kKeys[k + 1].t) ++k;
    const double v = Smooth((t - kKeys[k].t) / (kKeys[k + 1].t - kKeys[k].t));
    const double lift = kKeys[k].lift + (kKeys[k + 1].lift - kKeys[k].lift) * v;
    const double tall = kKeys[k].tall + (kKeys[k + 1].tall - kKeys[k].tall) * v;
    if (lift == 0 && tall == 1) return;
    const double wide = 1 + (1 - tall) * 0.7;
    const Affine squash = ScalingAbout(CentreX(scene.head), scene.head.bottom, wide, tall);
    pose.body = Then(squash, Translation(0, -0.14 * scene.side * lift));
    // The hands squash with the landing but stay where they come in.
    pose.handsKeepToEdge = true;
    pose.handsBody = squash;
}

// 发抖: small quick jolts, the same every loop, with a slight twist.
void Tremble(double t, const SceneGeometry& scene, Pose& pose) {
    static const signed char kJolts[][3] = {{0, 0, 0},   {2, 1, 1},   {-1, -2, -1}, {-2, 1, 0},
                                            {1, 2, 1},   {2, -1, -1}, {-2, -1, 1},  {1, -2, 0},
                                            {-1, 2, -1}, {2, 0, 1},   {-2, 1, -1},  {0, -2, 0},
                                            {1, 2, 1},   {-2, -1, -1}, {2, 1, 0},   {-1, -1, 1}};
    constexpr int kCount = static_cast<int>(std::size(kJolts));
    const int at = static_cast<int>(std::lround(t * kCount)) % kCount;
    if (at == 0) return;
    const double step = 0.012 * scene.side;
    pose.body = Then(RotationAbout(CentreX(scene.head), CentreY(scene.head), 1.2 * kJolts[at][2]),
                     Translation(step * kJolts[at][0], step * kJolts[at][1]));
    // The hands shake sideways only.
    pose.handsKeepToEdge = true;
    pose.handsBody = Translation(step * kJolts[at][0], 0);
}

// 心跳: the head beats twice, a strong beat and a weaker one, then rests.
void Pulse(double t, const SceneGeometry& scene, Pose& pose) {
    const double beat = Bump(t, 0.0, 0.24) + 0.75 * Bump(t, 0.24, 0.48);
    if (beat <= 0) return;
    const double grow = 1 + 0.09 * beat;
    pose.head = ScalingAbout(CentreX(scene.head), CentreY(scene.head), grow, grow);
}

// How each gesture's hands move in 挥手.
enum class HandMove { Turn, Lift, Squeeze, Poke };
struct GestureMotion {
    HandMove move;
    bool inHalves;     // two hands, moved against each other
    double amount;     // degrees for Turn, parts of the side otherwise
    int beats;         // moves per loop
};

const GestureMotion& GestureMotionOf(int gesture) {
    // Hands of the user's own drawing: nothing says how many there are, so the whole of them waves.
    static const GestureMotion kOwnHands = {HandMove::Turn, false, 12, 2};
    if (IsOwnPartNumber(gesture)) return kOwnHands;
    static const GestureMotion kMotions[] = {
        {HandMove::Turn, false, 0, 1},        // 不使用: the head sways instead
        {HandMove::Lift, true, 0.05, 2},      // 可怜: the fists bob in turn
        {HandMove::Lift, false, 0.03, 3},     // 偷笑: the hand giggles at the mouth
        {HandMove::Turn, false, 10, 2},       // 疑问: the fist shakes
        {HandMove::Turn, false, 6, 2},        // 嘘嘘: the finger rocks at the lips
        {HandMove::Turn, false, 16, 2},       // 再见: the palm waves
        {HandMove::Lift, false, 0.04, 3},     // 挖鼻: the finger digs
        {HandMove::Squeeze, false, 0.10, 4},  // 鼓掌: the hands clap
        {HandMove::Lift, false, 0.03, 3},     // 哈欠: the hand pats the mouth
        {HandMove::Lift, true, 0.05, 2},      // 鄙视: the thumbs jab down in turn
        {HandMove::Poke, true, 0.035, 3},     // 委屈: the fingers poke each other
    };
    return kMotions[gesture >= 0 && gesture < static_cast<int>(std::size(kMotions)) ? gesture : 0];
}

// One hand's map for a gesture motion at a swing between −1 and 1.
Affine HandMap(const GestureMotion& motion, const Box& hand, double swing, int side, bool mirrored) {
    const double x = CentreX(hand);
    switch (motion.move) {
    case HandMove::Turn: return RotationAbout(x, hand.bottom, motion.amount * swing * (mirrored ? -1 : 1));
    case HandMove::Lift: return Translation(0, -motion.amount * side * swing);
    case HandMove::Squeeze: {
        const double narrow = 1 - motion.amount * std::fabs(swing);
        return ScalingAbout(x, hand.bottom, narrow, 1);
    }
    case HandMove::Poke: return Translation(motion.amount * side * std::fabs(swing) * (mirrored ? -1 : 1), 0);
    }
    return Affine{};
}

// 挥手: the hands move as fits their gesture; without hands the head sways.
void Wave(double t, const SceneGeometry& scene, Pose& pose) {
    const GestureMotion& motion = GestureMotionOf(scene.gesture);
    const double swing = std::sin(2 * kPi * motion.beats * t);
    if (swing == 0) return;
    if (scene.gesture == 0 || scene.hands.Empty()) {
        pose.head = RotationAbout(CentreX(scene.head), scene.head.bottom, 7 * std::sin(2 * kPi * t));
        return;
    }
    if (!motion.inHalves) {
        pose.hands = HandMap(motion, scene.hands, swing, scene.side, false);
        return;
    }
    pose.handsInHalves = true;
    pose.hands = HandMap(motion, scene.leftHand, swing, scene.side, false);
    // The two hands take turns, except when they poke each other.
    const double other = motion.move == HandMove::Poke ? swing : -swing;
    pose.rightHand = HandMap(motion, scene.rightHand, other, scene.side, true);
}

// How far a drop falls from where it is drawn to be wholly past the canvas's bottom edge.
double FallDistance(const Box& drop, int side) {
    return side - drop.top + 1;
}

// A drop swelling from its tip to its whole size over [from, to), whole from then on; not there
// before, nor while still too small to draw. It never shows half transparent.
PropState Swelling(double t, double from, double to, const Box& drop) {
    PropState state;
    const double grown = Smooth((t - from) / (to - from));
    if (grown < 0.15) {
        state.opacity = 0;
        return state;
    }
    state.move = ScalingAbout(CentreX(drop), drop.top, grown, grown);
    return state;
}

}  // namespace

MotionTiming TimingOf(Motion motion) {
    switch (motion) {
    case Motion::Still: return {1, 100};
    case Motion::Blink: return {12, 8};
    case Motion::Nod: return {16, 7};
    case Motion::Shake: return {16, 7};
    case Motion::Hop: return {16, 6};
    case Motion::Tremble: return {16, 6};
    case Motion::Pulse: return {16, 7};
    case Motion::Wave: return {16, 7};
    }
    return {1, 100};
}

Pose PoseAt(Motion motion, double t, const SceneGeometry& scene) {
    Pose pose;
    if (t <= 0) return pose;
    switch (motion) {
    case Motion::Still: break;
    case Motion::Blink: Blink(t, scene, pose); break;
    case Motion::Nod: Nod(t, scene, pose); break;
    case Motion::Shake: Shake(t, scene, pose); break;
    case Motion::Hop: Hop(t, scene, pose); break;
    case Motion::Tremble: Tremble(t, scene, pose); break;
    case Motion::Pulse: Pulse(t, scene, pose); break;
    case Motion::Wave: Wave(t, scene, pose); break;
    }
    return pose;
}

PropState PropAt(PropKind kind, double t, const Box& prop, int side) {
    PropState state;
    if (t <= 0 || prop.Empty()) return state;
    const double x = CentreX(prop), y = CentreY(prop);
    switch (kind) {
    case PropKind::None: break;
    case PropKind::Zzz:
        // Drift up, swell and fade; gone a moment; come up from below into place.
        if (t < 0.35) {
            const double v = t / 0.35;
            state.move = Then(ScalingAbout(x, y, 1 + 0.15 * v, 1 + 0.15 * v), Translation(0, -0.04 * side * v));
            state.opacity = static_cast<float>(1 - v);
        } else if (t < 0.45) {
            state.opacity = 0;
        } else {
            const double v = Smooth((t - 0.45) / 0.55);
            state.move = Then(ScalingAbout(x, y, 0.85 + 0.15 * v, 0.85 + 0.15 * v), Translation(0, 0.10 * side * (1 - v)));
            state.opacity = static_cast<float>(v);
        }
        break;
    case PropKind::Tear:
        // The streams stay as drawn: drops run down them (TearDropAt).
        break;
    case PropKind::Sweat: {
        // Slide down, gathering speed, and drip off below the canvas; a new drop swells in place.
        if (t < 0.56) {
            const double v = t / 0.56;
            state.move = Translation(0, FallDistance(prop, side) * v * v);
        } else {
            state = Swelling(t, 0.66, 1.0, prop);
        }
        break;
    }
    case PropKind::Question: {
        const double s = std::sin(2 * kPi * 2 * t);
        state.move = Then(RotationAbout(x, prop.bottom, 6 * s), Translation(0, 0.03 * side * (1 - std::cos(2 * kPi * 2 * t)) / 2));
        break;
    }
    case PropKind::Fright: {
        const double flicker = (1 - std::cos(2 * kPi * 4 * t)) / 2;
        state.opacity = static_cast<float>(1 - 0.55 * flicker);
        state.move = ScalingAbout(x, prop.bottom, 1, 1 + 0.08 * flicker);
        break;
    }
    case PropKind::Heart: {
        const double s = std::sin(2 * kPi * t);
        const double grow = 1 + 0.2 * s * s;
        state.move = ScalingAbout(x, y, grow, grow);
        break;
    }
    }
    return state;
}

PropState TearDropAt(double t, const Box& drop, int side, double late) {
    PropState state;
    state.opacity = 0;
    const double u = t - late;
    if (t <= 0 || drop.Empty() || u < 0.04 || u >= 0.84) return state;
    if (u < 0.34) return Swelling(u, 0.04, 0.26, drop);
    // Down the stream, slowly at first, then off the face and the canvas.
    const double v = (u - 0.34) / 0.50;
    state.opacity = 1;
    state.move = Translation(0, FallDistance(drop, side) * v * v);
    return state;
}

}  // namespace compose
