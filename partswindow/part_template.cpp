/*
 * Saves the part template. SaveTemplate asks for a path with the common save dialog, then
 * WriteTemplate encodes the engine's template picture as PNG and writes it whole. A failure is
 * shown in a message box and a success on the status line.
 */
#include "partswindow/part_template.h"

#include <commdlg.h>

#include "compose/codecs/picture_files.h"
#include "compose/ownparts/part_making.h"
#include "core/file_dialogs.h"
#include "core/whole_file_write.h"
#include "partswindow/part_editing.h"
#include "partswindow/parts_window_state.h"

namespace partswindow {

std::string WriteTemplate(const std::string& path) {
    const vorlin::Bytes png = compose::EncodePng(compose::PartTemplate());
    const vorlin::WriteOutcome written = vorlin::WriteWholeFile(path, vorlin::ByteView(png));
    return written.written ? std::string() : "模板没有保存到 " + path + "：" + written.reason;
}

void SaveTemplate(HWND partsWindow) {
    // The dialog opens with this name filled in, and the same buffer receives the chosen path.
    char path[MAX_PATH] = "部件模板.png";
    OPENFILENAMEA save = {};
    save.lStructSize = sizeof(save);
    save.hwndOwner = partsWindow;
    save.lpstrFilter = "PNG 图片 (*.png)\0*.png\0";
    save.lpstrFile = path;
    save.nMaxFile = sizeof(path);
    save.lpstrTitle = "保存部件模板";
    save.lpstrDefExt = "png";
    save.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // A cancelled dialog, or a window whose state is already gone, writes nothing.
    if (!vorlin::ShowSaveFileDialog(save) || PartsWindowStateOf(partsWindow) == nullptr) return;
    const std::string failure = WriteTemplate(path);
    if (!failure.empty()) {
        Tell(partsWindow, failure, MB_ICONERROR);
        return;
    }
    ShowStatus(partsWindow, std::string("模板已保存到 ") + path);
}

}  // namespace partswindow
