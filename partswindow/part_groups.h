// The three groups of the 部件 window, 眼睛, 手势 and 脸型: the parts each lists, in the order of the
// main window's lists (the built-in items, then the user's own), and the words each part is shown with.
#pragma once

#include <string>
#include <vector>

#include "compose/parts/part_catalogue.h"

namespace partswindow {

inline constexpr int kGroupCount = 3;
inline constexpr compose::Layer kGroupLayers[kGroupCount] = {compose::Layer::Eyes, compose::Layer::Gesture,
                                                             compose::Layer::Face};

// The part numbers the layer's list holds now, in its order.
std::vector<int> ListedParts(compose::Layer layer);

// A part's field in a code: "E07", "G00", "EU3FA2C1".
std::string PartCode(compose::Layer layer, int number);

// What hovering a part shows: "闭眼  E07", "自制：猫眼  EU3FA2C1".
std::string PartTip(compose::Layer layer, int number);

}  // namespace partswindow
