// What a command line asks for, or what is wrong with it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "compose/albums/album.h"
#include "compose/albums/album_export.h"
#include "compose/codecs/picture_files.h"
#include "compose/emoticon/recipe.h"
#include "compose/parts/part_catalogue.h"

namespace cli {

// The size written when none is given: the parts' own large size.
constexpr int kDefaultSize = 240;

struct HelpRequest {};

// The recipe carries its motion, from the code's "-M01" part or from --motion, and its caption,
// from the code's words or from --caption.
struct ComposeRequest {
    compose::Recipe recipe;
    std::string outputPath;
    int size = kDefaultSize;
    bool outline = false;
    compose::CaptionStyle captionStyle = compose::CaptionStyle::DarkOnWhite;
};

// Every recipe in one motion (0, the still pictures, unless --motion names another). Moving
// recipes are written as GIF unless --format asks for png (APNG).
struct ExportRequest {
    std::string folder;
    int size = kDefaultSize;
    compose::ImageFormat format = compose::ImageFormat::Png;
    bool outline = false;
    int motion = 0;
    std::string caption;  // said by every recipe; empty for none
    compose::CaptionStyle captionStyle = compose::CaptionStyle::DarkOnWhite;
};

// An album's folder for a preset, of the codes given or of a list file (read when it runs); the
// entries carry their captions, drawn in options.captionStyle.
struct AlbumRequest {
    std::string folder;
    compose::AlbumExportOptions options;
    compose::Album album;
    std::string listFile;  // empty when the codes were given
};

// A picture file added as one of the user's own parts of a layer, named as given (empty: by the
// file) and with its flat background kept on request.
struct AddPartRequest {
    compose::Layer layer = compose::Layer::Eyes;
    std::string file;
    std::string name;  // as CheckPartName keeps it; empty for the file's stem
    bool keepBackground = false;
};

// The user's own parts listed, one a line.
struct ListPartsRequest {};

// The template for drawing own parts on, written to a file (its format by the extension, as
// --compose writes).
struct TemplateRequest {
    std::string outputPath;
};

// One of the user's own parts removed, by its code ("EU3FA2C1").
struct RemovePartRequest {
    compose::Layer layer = compose::Layer::Eyes;
    std::uint32_t fingerprint = 0;
};

using Request = std::variant<HelpRequest, ComposeRequest, ExportRequest, AlbumRequest, AddPartRequest,
                             ListPartsRequest, RemovePartRequest, TemplateRequest>;

struct ParsedCommandLine {
    bool valid = false;
    Request request;
    std::string problem;  // one GBK sentence, when not valid
};

// Reads the program's arguments (at least one, the program's name left out):
//   --help | -h | /?                     alone
//   --compose RECIPE OUT [--size N] [--motion NAME|N] [--outline] [--caption TEXT] [--caption-style S]
//             RECIPE is a code, a code with its caption as one argument ("E07-G03-F12 好的"), or
//             three numbers
//   --export DIR [--size N] [--format png|gif|bmp] [--motion NAME|N] [--outline] [--caption TEXT]
//             [--caption-style S]
//   --album DIR --preset wechat|telegram|files (CODE... | --list FILE) [--size N] [--format gif|png]
//             [--outline] [--caption-style S]
//   --add-part 眼睛|手势|脸型|eyes|gesture|face FILE [--name NAME] [--keep-background]
//   --parts
//   --remove-part CODE
// A caption (TEXT or a code's) is checked by CheckCaptionText and needs a size of at least
// kMinCaptionSize; whether the font can draw it is for the command to find out when it runs.
// Options may come before, between or after the other arguments of their command; option names
// are matched without regard to case.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace cli
