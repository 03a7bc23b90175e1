#include "forms/form.h"

#include <optional>

#include "core/text.h"
#include "forms/control.h"
#include "forms/control_classes.h"
#include "forms/control_kinds.h"
#include "forms/icon_file.h"
#include "forms/runtime.h"
#include "forms/runtime_internal.h"

namespace forms {
namespace {

constexpr const char* kFormProperty = "Vorlin_Form";
constexpr int kFirstIdentifier = 100;
constexpr int kIdentifierStep = 10;

HWND CreateCentredWindow(const WindowDesc& desc) {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - desc.width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - desc.height) / 2;
    HWND window = CreateWindowExA(0, kFormClass, desc.title, desc.style, left, top, desc.width, desc.height,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    RECT outer;
    GetWindowRect(window, &outer);
    if (outer.right - outer.left != desc.width || outer.bottom - outer.top != desc.height) {
        SetWindowPos(window, nullptr, left, top, desc.width, desc.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return window;
}

}  // namespace

std::vector<std::optional<std::size_t>> Form::ParentIndexes() const {
    std::vector<std::optional<std::size_t>> parents(desc_.controls.size());
    for (std::size_t index = 0; index < parents.size(); ++index) {
        const char* parent = desc_.controls[index].parent;
        if (parent == nullptr) continue;
        for (std::size_t candidate = 0; candidate < parents.size(); ++candidate) {
            if (candidate == index || !vorlin::SameText(desc_.controls[candidate].name, parent)) continue;
            parents[index] = candidate;
            break;
        }
    }
    return parents;
}

void Form::CreateControl(std::size_t index, std::size_t depth, const ControlParents& parents,
                         std::vector<HWND>& parentWindows) {
    if (controls_[index]) return;
    const ControlDesc& desc = desc_.controls[index];
    HWND parentWindow = window_;
    if (const std::optional<std::size_t> parent = parents[index]) {
        // A description whose parents go round in a circle ends on the main window.
        if (depth < controls_.size()) CreateControl(*parent, depth + 1, parents, parentWindows);
        if (controls_[*parent] && controls_[*parent]->Window() != nullptr) parentWindow = controls_[*parent]->Window();
    }
    const int createdBefore = static_cast<int>(controls_.size() - 1 - index);
    parentWindows[index] = parentWindow;
    controls_[index] = MakeControl(*this, desc);
    controls_[index]->Create(parentWindow, kFirstIdentifier + kIdentifierStep * createdBefore);
}

// Generation by generation, each in list order: the controls in the main window first, then the
// controls in those, and so on. A new child window goes below its siblings, so the children of
// each parent come out stacked as the list has them.
std::vector<HWND> Form::CreateAllControls() {
    const std::size_t count = controls_.size();
    const ControlParents parents = ParentIndexes();
    std::vector<HWND> parentWindows(count);
    for (bool madeAny = true; madeAny;) {
        madeAny = false;
        std::vector<bool> madeBefore(count);
        for (std::size_t index = 0; index < count; ++index) madeBefore[index] = controls_[index] != nullptr;
        for (std::size_t index = 0; index < count; ++index) {
            if (madeBefore[index] || (parents[index] && !madeBefore[*parents[index]])) continue;
            CreateControl(index, 0, parents, parentWindows);
            madeAny = true;
        }
    }
    // What is left has parents that go round in a circle.
    for (std::size_t index = 0; index < count; ++index) CreateControl(index, 0, parents, parentWindows);
    return parentWindows;
}

Form::Form(const WindowDesc& desc) : desc_(desc) {}

Form::~Form() {
    if (window_ != nullptr && IsWindow(window_)) {
        RemovePropA(window_, kFormProperty);
        DestroyWindow(window_);
    }
}

Form* Form::FromWindow(HWND window) {
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    return root ? static_cast<Form*>(GetPropA(root, kFormProperty)) : nullptr;
}

void Form::Build() {
    window_ = CreateCentredWindow(desc_);
    if (window_ == nullptr) FatalError("无法创建窗口");
    SetPropA(window_, kFormProperty, this);
    if (!desc_.icon.empty()) {
        bigIcon_.Reset(IconFromFile(desc_.icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
        smallIcon_.Reset(IconFromFile(desc_.icon, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)));
        SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.Get()));
        SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.Get()));
    }
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    // Identifiers 100, 110, ... in reverse list order. Each control is created straight into its
    // parent: moving a window to another parent afterwards costs the window system far more than
    // creating it there.
    controls_.resize(desc_.controls.size());
    StackControls(CreateAllControls());
}

// Among the children of one parent, list order is the order from top to bottom. The controls were
// made in that order, so this usually moves nothing; the parents come from the build, not from
// the window system, which would answer each question with a round trip.
void Form::StackControls(const std::vector<HWND>& parentWindows) {
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        const HWND window = controls_[index]->Window();
        if (window == nullptr) continue;
        HWND above = nullptr;  // the sibling that must lie directly above it; none: it goes on top
        for (std::size_t earlier = index; earlier-- > 0;) {
            if (controls_[earlier]->Window() != nullptr && parentWindows[earlier] == parentWindows[index]) {
                above = controls_[earlier]->Window();
                break;
            }
        }
        if (GetWindow(window, GW_HWNDPREV) == above) continue;
        SetWindowPos(window, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

Control* Form::Find(const char* name) const {
    for (const auto& control : controls_) {
        if (control && vorlin::SameText(control->Name(), name)) return control.get();
    }
    return nullptr;
}

HWND Form::ControlWindow(const char* name) const {
    Control* control = Find(name);
    return control ? control->Window() : nullptr;
}

void Form::SetNumber(const char* control, int setting, long long value) {
    if (Control* target = Find(control)) target->SetNumber(setting, value);
}

long long Form::GetNumber(const char* control, int setting) const {
    Control* target = Find(control);
    return target ? target->GetNumber(setting) : 0;
}

void Form::SetText(const char* control, int setting, const std::string& text) {
    if (Control* target = Find(control)) target->SetText(setting, text);
}

std::string Form::GetText(const char* control, int setting) const {
    Control* target = Find(control);
    return target ? target->GetText(setting) : std::string();
}

bool Form::OpenFileDialog(const char* control) {
    auto* dialog = dynamic_cast<FileDialog*>(Find(control));
    return dialog != nullptr && dialog->Open(window_);
}

void Form::Close() {
    if (window_ != nullptr && IsWindow(window_)) PostMessageA(window_, WM_CLOSE, 0, 0);
}

void Form::RaiseEvent(const char* source, EventKind event) {
    for (const EventBinding& binding : desc_.events) {
        const bool sameSource = binding.source == nullptr ? source == nullptr
                                                          : source != nullptr && vorlin::SameText(binding.source, source);
        if (sameSource && binding.event == event && binding.handler != nullptr) binding.handler(*this);
    }
}

void Form::OnWindowDestroyed() {
    RemovePropA(window_, kFormProperty);
    window_ = nullptr;
    NoteWindowGone();
}

}  // namespace forms
