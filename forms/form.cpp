#include "forms/form.h"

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

void Form::CreateControl(std::size_t index, std::size_t depth) {
    if (controls_[index]) return;
    const ControlDesc& desc = desc_.controls[index];
    HWND parentWindow = window_;
    if (desc.parent != nullptr) {
        for (std::size_t candidate = 0; candidate < controls_.size(); ++candidate) {
            if (candidate == index || !vorlin::SameText(desc_.controls[candidate].name, desc.parent)) continue;
            // A description whose parents go round in a circle ends on the main window.
            if (depth < controls_.size()) CreateControl(candidate, depth + 1);
            if (controls_[candidate] && controls_[candidate]->Window() != nullptr) {
                parentWindow = controls_[candidate]->Window();
            }
            break;
        }
    }
    const int createdBefore = static_cast<int>(controls_.size() - 1 - index);
    controls_[index] = MakeControl(*this, desc);
    controls_[index]->Create(parentWindow, kFirstIdentifier + kIdentifierStep * createdBefore);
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
    // parent, so a parent is made before its children: moving a window to another parent
    // afterwards costs the window system far more than creating it there.
    controls_.resize(desc_.controls.size());
    for (std::size_t index = controls_.size(); index-- > 0;) CreateControl(index, 0);
    // Stack: among the children of one parent, list order is the order from top to bottom. Each
    // new window already lies on top of its siblings, so this usually finds nothing to move.
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        Control& control = *controls_[index];
        if (control.Window() == nullptr) continue;
        HWND above = nullptr;  // the sibling that must lie directly above it; none: it goes on top
        for (std::size_t earlier = index; earlier-- > 0;) {
            const Control& candidate = *controls_[earlier];
            if (candidate.Window() != nullptr && GetParent(candidate.Window()) == GetParent(control.Window())) {
                above = candidate.Window();
                break;
            }
        }
        if (GetWindow(control.Window(), GW_HWNDPREV) == above) continue;
        SetWindowPos(control.Window(), above != nullptr ? above : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    for (const auto& control : controls_) {
        if (control->Window() == nullptr) continue;
        const bool shown = control->CanBeShown() && control->Desc().visible == Visibility::Shown;
        ShowWindow(control->Window(), shown ? SW_SHOWNA : SW_HIDE);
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
