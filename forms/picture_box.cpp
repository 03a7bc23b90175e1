#include "forms/control_classes.h"
#include "forms/control_kinds.h"
#include "forms/icon_file.h"

namespace forms {

void PictureBox::Create(HWND mainWindow, int identifier) {
    CreateChildWindow(mainWindow, kPictureClass, 0, 0, identifier, Desc().height);
    if (!Desc().extras.cursor.empty()) cursor_.Reset(CursorFromFile(Desc().extras.cursor));
}

void PictureBox::Paint(HDC dc) const {
    RECT client;
    GetClientRect(Window(), &client);
    vorlin::OwnedBrush background(CreateSolidBrush(ResolveColor(Desc().extras.backColor)));
    FillRect(dc, &client, background.Get());
}

}  // namespace forms
