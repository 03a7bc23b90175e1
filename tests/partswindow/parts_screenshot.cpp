// Makes the picture of the 部件 window for the documentation: the real main window in this process
// with three own eyes, an own cat's face and own paws drawn here, the star eyes chosen and shown in
// the preview, the eyes' group scrolled to the own parts with the mouse resting on one of them.
// Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/partswindow_screenshot.exe [output file, default docs\parts-window.png]
#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/process_state.h"
#include "compose/codecs/picture_files.h"
#include "compose/parts/own_parts.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/own_parts_commands.h"
#include "ownparts/own_part_store.h"
#include "partswindow/part_grid.h"
#include "partswindow/parts_window.h"
#include "tests/support/files.h"
#include "tests/support/private_app_data.h"
#include "tests/support/user_input.h"
#include "tests/support/window_test_support.h"

namespace {

// Side of the square canvas that every drawn part is painted on.
constexpr int kSide = 240;
// 4 × 4 = 16 samples a pixel.
constexpr int kSamples = 4;  // per side of a pixel: the shapes' edges are smooth

// A shape's colour at a point of the 240-px canvas (0xAARRGGBB), 0 outside it.
using Shape = std::function<std::uint32_t(double x, double y)>;

// The shapes painted in order, each over those before, sampled kSamples² times a pixel.
compose::Picture Paint(const std::vector<Shape>& shapes) {
    compose::Picture picture;
    picture.width = picture.height = kSide;
    picture.pixels.assign(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    std::uint32_t colour = 0;
                    for (const Shape& shape : shapes) {
                        // The last shape that covers a sample wins outright, colours are not
                        // blended between shapes; a shape that gives 0 leaves the sample to the
                        // shapes before it.
                        if (const std::uint32_t painted = shape(px, py)) colour = painted;
                    }
                    // Colour is summed weighted by alpha, so samples that nothing covers add
                    // nothing to the colour.
                    const double alpha = (colour >> 24) / 255.0;
                    r += ((colour >> 16) & 0xFF) * alpha;
                    g += ((colour >> 8) & 0xFF) * alpha;
                    b += (colour & 0xFF) * alpha;
                    a += alpha;
                }
            }
            // A pixel that no sample hits stays 0, fully transparent.
            if (a <= 0) continue;
            // Dividing by the alpha total gives straight colour; for example 4 of 16 samples at
            // 0xFFFF0000 give red 1020 / 4 = 255 and alpha lround(4 × 255 / 16) = 64, so the pixel
            // is 0x40FF0000.
            const auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / a)); };
            const std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(a * 255 / (kSamples * kSamples)));
            picture.pixels[y * kSide + x] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return picture;
}

Shape Disc(double cx, double cy, double radius, std::uint32_t colour) {
    // Inside when the squared distance to the centre is at most the squared radius, so no square
    // root is taken.
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius ? colour : 0u; };
}

Shape Ellipse(double cx, double cy, double rx, double ry, std::uint32_t colour) {
    return [=](double x, double y) {
        // The normalised ellipse equation: inside when the sum is at most 1.
        return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1 ? colour : 0u;
    };
}

// A five-pointed star: inside when the point's radius is under the outline's at its angle.
Shape Star(double cx, double cy, double outer, std::uint32_t colour) {
    return [=](double x, double y) {
        const double pi = 3.14159265358979;
        const double dx = x - cx, dy = y - cy;
        // Arguments ordered so the angle is 0 straight up on screen (y grows downward) and grows
        // clockwise, which puts one point at the top.
        const double angle = std::atan2(dx, -dy);
        const double sector = 2 * pi / 5;
        // Adding 10π keeps fmod's argument positive, since atan2 returns values from -π to π.
        double within = std::fmod(angle + 10 * pi, sector) / sector;  // 0 at a point, 0.5 between two
        within = std::fabs(within - 0.5) * 2;                          // 1 at a point, 0 between
        // The valleys sit at 0.45 of the point radius.
        const double inner = outer * 0.45;
        // The edge between a point and the next valley is straight; near enough with this blend.
        const double edge = inner + (outer - inner) * std::pow(within, 1.6);
        return dx * dx + dy * dy <= edge * edge ? colour : 0u;
    };
}

Shape Heart(double cx, double cy, double size, std::uint32_t colour) {
    return [=](double x, double y) {
        // Dividing by size scales the curve; v is flipped because screen y grows downward, so the
        // heart's tip points down, and the 0.25 shift moves it on the centre.
        const double u = (x - cx) / size, v = -(y - cy) / size + 0.25;
        const double f = u * u + v * v - 1;
        // The heart curve (u² + v² - 1)³ - u²v³ ≤ 0.
        return f * f * f - u * u * v * v * v <= 0 ? colour : 0u;
    };
}

Shape RoundedBox(double left, double top, double right, double bottom, double radius, std::uint32_t colour) {
    return [=](double x, double y) {
        // The nearest point of the rectangle shrunk by radius on every side; being within radius
        // of it gives straight sides and quarter-circle corners.
        const double nx = std::max(left + radius, std::min(x, right - radius));
        const double ny = std::max(top + radius, std::min(y, bottom - radius));
        return (x - nx) * (x - nx) + (y - ny) * (y - ny) <= radius * radius ? colour : 0u;
    };
}

Shape Triangle(double x1, double y1, double x2, double y2, double x3, double y3, std::uint32_t colour) {
    return [=](double x, double y) {
        const auto side = [&](double ax, double ay, double bx, double by) { return (bx - ax) * (y - ay) - (by - ay) * (x - ax); };
        // Which side of each edge the point lies on, by the sign of a cross product.
        const double a = side(x1, y1, x2, y2), b = side(x2, y2, x3, y3), c = side(x3, y3, x1, y1);
        // Inside when all three signs agree, whichever way round the corners are given.
        return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0) ? colour : 0u;
    };
}

Shape Line(double x1, double y1, double x2, double y2, double width, std::uint32_t colour) {
    return [=](double x, double y) {
        const double dx = x2 - x1, dy = y2 - y1;
        // t is where the point projects onto the segment, 0 at the first end and 1 at the second.
        double t = ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy);
        // Clamping t makes the ends round, so the stroke is a capsule.
        t = std::max(0.0, std::min(1.0, t));
        const double px = x1 + t * dx - x, py = y1 + t * dy - y;
        // Inside when within half the width of the segment.
        return px * px + py * py <= width * width / 4 ? colour : 0u;
    };
}

// The eyes sit where the built-in ones do: about (90, 98) and (150, 98).
compose::Picture StarEyes() {
    // Each eye is an outer star, a smaller star one pixel lower over it, and a small highlight
    // disc up and to the left.
    std::vector<Shape> shapes;
    for (double cx : {90.0, 150.0}) {
        shapes.push_back(Star(cx, 98, 30, 0xFFC86400));
        shapes.push_back(Star(cx, 99, 24, 0xFFFFD21E));
        shapes.push_back(Disc(cx - 6, 92, 4, 0xFFFFF6C8));
    }
    return Paint(shapes);
}

compose::Picture HeartEyes() {
    std::vector<Shape> shapes;
    for (double cx : {90.0, 150.0}) {
        shapes.push_back(Heart(cx, 100, 24, 0xFFA0102A));
        shapes.push_back(Heart(cx, 100, 20, 0xFFF03C5A));
        shapes.push_back(Disc(cx - 8, 90, 4, 0xFFFFD2DC));
    }
    return Paint(shapes);
}

compose::Picture Sunglasses() {
    return Paint({Line(52, 88, 188, 88, 6, 0xFF202020), RoundedBox(58, 80, 114, 120, 12, 0xFF1A1A1A),
                  RoundedBox(126, 80, 182, 120, 12, 0xFF1A1A1A), Line(70, 90, 84, 90, 4, 0xFF707070),
                  Line(138, 90, 152, 90, 4, 0xFF707070)});
}

compose::Picture CatFace() {
    return Paint({Triangle(40, 100, 60, 22, 110, 62, 0xFFD9782A), Triangle(200, 100, 180, 22, 130, 62, 0xFFD9782A),
                  Triangle(54, 86, 64, 40, 96, 64, 0xFFF6B8B0), Triangle(186, 86, 176, 40, 144, 64, 0xFFF6B8B0),
                  Ellipse(120, 132, 96, 88, 0xFFD9782A), Ellipse(120, 134, 90, 82, 0xFFF49A44),
                  Ellipse(120, 162, 40, 28, 0xFFFFE2BE), Triangle(111, 140, 129, 140, 120, 151, 0xFFE0607A),
                  Line(120, 151, 120, 160, 3, 0xFF6A3A1A), Line(120, 160, 110, 166, 3, 0xFF6A3A1A),
                  Line(120, 160, 130, 166, 3, 0xFF6A3A1A), Line(40, 146, 84, 152, 2.5, 0xFF6A3A1A),
                  Line(40, 162, 84, 160, 2.5, 0xFF6A3A1A), Line(200, 146, 156, 152, 2.5, 0xFF6A3A1A),
                  Line(200, 162, 156, 160, 2.5, 0xFF6A3A1A)});
}

compose::Picture CatPaws() {
    std::vector<Shape> shapes;
    for (double cx : {62.0, 178.0}) {
        shapes.push_back(Ellipse(cx, 214, 36, 30, 0xFFC86A24));
        shapes.push_back(Ellipse(cx, 215, 33, 27, 0xFFFFE2BE));
        shapes.push_back(Ellipse(cx, 224, 13, 10, 0xFFF090A0));
        // Three toes per paw, the middle one 4 px higher than the two beside it.
        for (double toe : {-16.0, 0.0, 16.0}) shapes.push_back(Disc(cx + toe, 201 - (toe == 0 ? 4 : 0), 6, 0xFFF090A0));
    }
    return Paint(shapes);
}

int AddPart(const testing_support::ScratchFolder& folder, compose::Layer layer, const char* name, const compose::Picture& picture) {
    // The picture is written as a PNG to the scratch folder and added from there, as a user's file
    // would be.
    const std::string file = folder / (std::string(name) + ".png");
    const vorlin::Bytes png = compose::EncodePng(picture);
    testing_support::WriteFileBytes(file, testing_support::FileBytes(png.begin(), png.end()));
    ownparts::AddRequest request;
    request.layer = layer;
    request.file = file;
    const ownparts::AddResult added = ownparts::AddOwnPart(ownparts::OwnPartsFolder(), request);
    // A failed add prints the store's message; the caller decides whether to go on.
    if (added.outcome != ownparts::AddOutcome::Added) std::fprintf(stderr, "%s\n", added.message.c_str());
    // The part's number in the engine on success, -1 otherwise.
    return added.outcome == ownparts::AddOutcome::Added ? compose::OwnPartNumber(added.fingerprint) : -1;
}

// Answers the production animation's notices from a thread of its own: they show inside this
// thread's loop, which the box's own loop then holds.
class NoticeAnswerer {
public:
    NoticeAnswerer()
        : thread_([this] {
              while (!stop_) {
                  // Posted, not sent, so this thread never waits on the box's thread; every 20 ms
                  // each visible dialog of the process gets an OK.
                  for (HWND box : testing_support::VisibleDialogs(GetCurrentProcessId())) PostMessageA(box, WM_COMMAND, IDOK, 0);
                  Sleep(20);
              }
          }) {}
    // Stopping and joining in the destructor keeps the thread from outliving the window it answers
    // for.
    ~NoticeAnswerer() {
        stop_ = true;
        thread_.join();
    }

private:
    // Declared before thread_ so it is initialised before the thread starts reading it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the picture goes two folders up from the executable, into docs.
    const std::string path = argc > 1 ? argv[1] : testing_support::ExecutableFolder() + "\\..\\..\\docs\\parts-window.png";
    testing_support::PrivateAppData appData("parts_screenshot");
    testing_support::ScratchFolder pictures("parts_screenshot_pictures");
    forms::Initialize();
    app::StartProcessState();
    const int stars = AddPart(pictures, compose::Layer::Eyes, "星星眼", StarEyes());
    AddPart(pictures, compose::Layer::Eyes, "爱心眼", HeartEyes());
    AddPart(pictures, compose::Layer::Eyes, "墨镜", Sunglasses());
    AddPart(pictures, compose::Layer::Face, "橘猫", CatFace());
    AddPart(pictures, compose::Layer::Gesture, "猫爪", CatPaws());
    // The engine is emptied after adding; the parts remain only in the store's folder.
    compose::UninstallAllOwnParts();
    // Without the star eyes the picture would lose its subject; the other parts' failures were
    // only printed.
    if (stars < 0) return 1;

    forms::Form* form = forms::LoadWindow(app::MainWindowDescription());
    if (form == nullptr) return 1;
    HWND main = form->Window();
    // Moved near the screen's corner, keeping its size and stacking order.
    SetWindowPos(main, nullptr, 16, 16, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Started before the first pump, so any notice shown while the window settles is dismissed.
    NoticeAnswerer answerer;
    testing_support::PumpMessages(300);
    // Each layer's combo box is set to a selection index equal to that layer's PartCount.
    form->SetNumber("组合框1", forms::setting::Selection, compose::PartCount(compose::Layer::Eyes));
    form->SetNumber("组合框2", forms::setting::Selection, compose::PartCount(compose::Layer::Gesture));
    form->SetNumber("组合框3", forms::setting::Selection, compose::PartCount(compose::Layer::Face));
    // Clicking 按钮1 after the selections, then waiting 1800 ms, lets the preview finish before the
    // parts window opens.
    SendMessageA(form->ControlWindow("按钮1"), BM_CLICK, 0, 0);
    testing_support::PumpMessages(1800);

    // The parts window is opened through the main window's command, and its handle is read from
    // the main window's state.
    SendMessageA(main, WM_COMMAND, mainwindow::kPartsWindow, 0);
    HWND window = mainwindow::StateOf(main)->partsWindow;
    if (!partswindow::IsPartsWindow(window)) return 1;
    HWND grid = GetDlgItem(window, partswindow::kPartGrid);
    // The cursor on the star eyes (cell 30) scrolls them into sight.
    testing_support::PumpMessages(200);
    // End then Left twice moves the selection two cells back from the last, scrolling that part of
    // the grid into view before the cell's rectangle is read.
    SendMessageA(grid, WM_KEYDOWN, VK_END, 0);
    SendMessageA(grid, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(grid, WM_KEYDOWN, VK_LEFT, 0);
    // CellRect gives grid client coordinates, so its centre is turned into screen coordinates
    // before the mouse moves there.
    const RECT cell = partswindow::CellRect(grid, 31);
    POINT over{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(grid, &over);
    testing_support::MoveMouseTo(over);
    // The wait leaves time for the tip to appear beside the mouse before capture.
    testing_support::PumpMessages(1500);

    // The area holds the tip shown beside the mouse too.
    RECT area = testing_support::AreaAroundWindows(main, window, 12);
    // Walks every top-level tooltip window and keeps the visible ones owned by the parts window,
    // each widened by the same 12 px margin as the windows.
    for (HWND tip = FindWindowExA(nullptr, nullptr, "tooltips_class32", nullptr); tip != nullptr;
         tip = FindWindowExA(nullptr, tip, "tooltips_class32", nullptr)) {
        RECT shown{};
        if (!IsWindowVisible(tip) || GetWindow(tip, GW_OWNER) != window || !GetWindowRect(tip, &shown)) continue;
        InflateRect(&shown, 12, 12);
        UnionRect(&area, &area, &shown);
    }
    // The capture has no alpha channel.
    const testing_support::Pixels screen = testing_support::CaptureScreenArea(area);
    compose::Picture shot;
    shot.width = screen.width;
    shot.height = screen.height;
    // Each captured pixel is made fully opaque before encoding.
    for (unsigned rgb : screen.rgb) shot.pixels.push_back(0xFF000000u | rgb);
    const vorlin::Bytes png = compose::EncodePng(shot);
    // A failed write prints the path and exits with 1.
    if (!testing_support::WriteFileBytes(path, testing_support::FileBytes(png.begin(), png.end()))) {
        std::fprintf(stderr, "%s: not written\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    // The main window is destroyed and its messages pumped before the exit list runs, so shutdown
    // follows the order the window expects.
    DestroyWindow(main);
    testing_support::PumpMessages(50);
    forms::RunExitList();
    return 0;
}
