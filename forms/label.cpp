/*
 * Implements the label control: it keeps its caption in caption_ and uses either a font built from
 * the description or the stock GUI font. It draws the caption itself over its background. Create
 * sets the caption and font before the window is made, so the first paint already has both.
 */
#include "forms/control_classes.h"
#include "forms/control_kinds.h"
#include "forms/settings.h"

namespace forms {
namespace {

// Only size, weight, italic and underline come from the description. lstrcpynA cuts the face name
// to LF_FACESIZE - 1 characters, and a null face gives an empty name, which leaves the choice of
// face to GDI.
HFONT CreateDescribedFont(const FontDesc& desc) {
    LOGFONTA font = {};
    font.lfHeight = desc.height;
    font.lfWidth = desc.width;
    font.lfWeight = desc.weight;
    font.lfItalic = desc.italic ? TRUE : FALSE;
    font.lfUnderline = desc.underline ? TRUE : FALSE;
    // Whatever the description holds in these fields, labels use the defaults and proof quality.
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    lstrcpynA(font.lfFaceName, desc.face ? desc.face : "", LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

}  // namespace

void Label::Create(HWND parent, int identifier) {
    caption_ = Desc().text ? Desc().text : "";
    if (Desc().extras.font != nullptr) {
        // ownFont_ holds the created font, so font_ stays valid for as long as the label keeps it.
        // The stock font needs no owner.
        ownFont_.Reset(CreateDescribedFont(*Desc().extras.font));
        font_ = ownFont_.Get();
    } else {
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    CreateChildWindow(parent, kLabelClass, 0, 0, identifier, Desc().height);
    UseFont(font_);
}

void Label::SetText(int setting, const std::string& text) {
    // Settings other than the caption go to the common control handling.
    if (setting != setting::Caption) return Control::SetText(setting, text);
    caption_ = text;
    SetWindowTextA(Window(), caption_.c_str());
    // FALSE skips the erase, since Paint fills the background itself.
    InvalidateRect(Window(), nullptr, FALSE);
}

std::string Label::GetText(int setting) const {
    return setting == setting::Caption ? caption_ : Control::GetText(setting);
}

void Label::Paint(HDC dc) const {
    FillBackground(dc);
    RECT client;
    GetClientRect(Window(), &client);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ResolveColor(Desc().extras.textColor));
    vorlin::SelectedObject font(dc, font_);
    // DT_NOPREFIX shows '&' as written. The text stays on one line, left-aligned and vertically
    // centred in the client area; anything that does not fit is clipped.
    DrawTextA(dc, caption_.c_str(), -1, &client, DT_NOPREFIX | DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

}  // namespace forms
