/*
 * Runs the compose command: it encodes one recipe in the format picked from the output path's
 * extension, writes the bytes as one whole file, and reports either the failure on the error
 * stream or a one-line summary on standard output. EncodeEmoticon fills the timing it is handed,
 * and the summary reads it afterwards to give the frame count and the loop's length.
 */
#include "cli/compose_command.h"

#include <cstdio>

#include "cli/exit_codes.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/motion.h"
#include "compose/codecs/picture_files.h"
#include "core/whole_file_write.h"

namespace cli {

int RunCompose(const ComposeRequest& request, ConsoleOutput& console) {
    const std::string code = compose::RecipeCode(request.recipe);
    const compose::ImageFormat format = compose::FormatForPath(request.outputPath);
    compose::EmoticonTiming timing;
    const vorlin::Bytes file = compose::EncodeEmoticon(request.recipe, {request.size, request.outline, request.captionStyle}, format, timing);
    // An empty result means the recipe could not be encoded; nothing is written then, and the exit
    // code is the same as for a failed write.
    if (file.empty()) {
        console.Error("无法合成 " + code + "\r\n");
        return kExitNotWritten;
    }
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(request.outputPath, file);
    if (!outcome.written) {
        console.Error("无法写入 " + request.outputPath + "：" + outcome.reason + "\r\n");
        return kExitNotWritten;
    }
    // A moving recipe says what it became: an animation, or its first frame in a BMP.
    std::string motion;
    if (request.recipe.motion != 0) {
        motion = std::string("，动作") + compose::MotionName(request.recipe.motion) +
                 (format == compose::ImageFormat::Bmp ? "的第一帧" : "");
        if (timing.frames > 1) {
            char loop[64];
            // Hundredths are split into whole seconds and two zero-padded digits, so 250
            // hundredths print as 2.50 and 5 as 0.05.
            std::snprintf(loop, sizeof loop, "，%d 帧共 %d.%02d 秒", timing.frames, timing.hundredths / 100,
                          timing.hundredths % 100);
            motion += loop;
        }
    }
    console.Out("已写入 " + request.outputPath + "（" + code + "，" + std::to_string(request.size) + "×" +
                std::to_string(request.size) + " 像素" + motion + "）\r\n");
    return kExitDone;
}

}  // namespace cli
