#include "forms/control_classes.h"
#include "forms/control_kinds.h"
#include "forms/icon_file.h"

namespace forms {

void PictureBox::Create(HWND parent, int identifier) {
    CreateChildWindow(parent, kPictureClass, 0, 0, identifier, Desc().height);
    if (!Desc().extras.cursor.empty()) cursor_.Reset(CursorFromFile(Desc().extras.cursor));
}

void PictureBox::Paint(HDC dc) const {
    // No picture of its own in this program: the background is all there is to draw.
    FillBackground(dc);
}

}  // namespace forms
