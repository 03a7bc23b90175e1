#include "cli/compose_command.h"

#include "cli/exit_codes.h"
#include "compose/composition.h"
#include "compose/outline.h"
#include "compose/picture_files.h"
#include "compose/whole_file_write.h"

namespace cli {

int RunCompose(const ComposeRequest& request, ConsoleOutput& console) {
    const std::string code = compose::RecipeCode(request.recipe);
    compose::Picture picture = compose::ComposeRecipe(request.recipe, request.size);
    if (request.outline && !picture.empty()) picture = compose::WithOutline(picture);
    if (picture.empty()) {
        console.Error("无法合成 " + code + "\r\n");
        return kExitNotWritten;
    }
    const compose::ImageFormat format = compose::FormatForPath(request.outputPath);
    const compose::WriteOutcome outcome =
        compose::WriteWholeFile(request.outputPath, compose::EncodePicture(picture, format));
    if (!outcome.written) {
        console.Error("无法写入 " + request.outputPath + "：" + outcome.reason + "\r\n");
        return kExitNotWritten;
    }
    console.Out("已写入 " + request.outputPath + "（" + code + "，" + std::to_string(request.size) + "×" +
                std::to_string(request.size) + " 像素）\r\n");
    return kExitDone;
}

}  // namespace cli
