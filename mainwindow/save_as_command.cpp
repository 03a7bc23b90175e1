/*
 * Saves the preview as a picture file. The preview box is captured as BMP bytes, the common dialog
 * is pointed at the program folder with a picture filter, and the chosen path's extension selects
 * the encoding. The result is written in one whole-file write. Each failure goes to an error box
 * through TellNotSaved, while a cancelled dialog stays silent.
 */
#include "mainwindow/save_as_command.h"

#include "core/whole_file_write.h"
#include "forms/services.h"
#include "forms/settings.h"
#include "forms/snapshot.h"
#include "mainwindow/save_formats.h"

namespace mainwindow {
namespace {

constexpr const char* kDialog = "通用对话框1";
constexpr const char* kPictureFilter = "图片文件(*.png)|*.png;*.bmp;*.gif";
constexpr const char* kNoticeTitle = "Vorlin工具温馨提示";

void TellNotSaved(const std::string& reason) {
    const std::string text = "图片未保存：" + reason;
    forms::ShowMessage(text.c_str(), MB_OK | MB_ICONERROR, kNoticeTitle);
}

}  // namespace

void SaveAsCommand(forms::Form& form) {
    // Taken first, so the dialog is never part of the picture.
    const vorlin::Bytes snapshot = forms::WindowSnapshot(form.ControlWindow("图片框4"));
    if (snapshot.empty()) {
        TellNotSaved("无法获取预览图片");
        return;
    }
    form.SetText(kDialog, forms::setting::InitialDir, forms::ProgramDirectory());
    form.SetText(kDialog, forms::setting::Filter, kPictureFilter);
    // A false return means the dialog was dismissed; nothing is written and no notice is shown.
    if (!form.OpenFileDialog(kDialog)) return;
    const std::string path = form.GetText(kDialog, forms::setting::FileName);
    if (path.empty()) return;

    // An extension this code cannot encode fails here, before any file is touched.
    const std::optional<vorlin::Bytes> file = EncodeSnapshot(snapshot, compose::FormatForPath(path));
    if (!file) {
        TellNotSaved("无法转换为所选的图片格式");
        return;
    }
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(path, *file);
    // The writer's own reason is passed through, after the "图片未保存：" prefix.
    if (!outcome.written) TellNotSaved(outcome.reason);
}

}  // namespace mainwindow
