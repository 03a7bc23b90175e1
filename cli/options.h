// What a command line asks for, or what is wrong with it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "compose/albums/album.h"
#include "compose/albums/album_export.h"
#include "compose/codecs/picture_files.h"
#include "compose/emoticon/recipe.h"

namespace cli {

// The size written when none is given: the parts' own large size.
constexpr int kDefaultSize = 240;

struct HelpRequest {};

// The recipe carries its motion, from the code's "-M01" part or from --motion.
struct ComposeRequest {
    compose::Recipe recipe;
    std::string outputPath;
    int size = kDefaultSize;
    bool outline = false;
};

// Every recipe in one motion (0, the still pictures, unless --motion names another). Moving
// recipes are written as GIF unless --format asks for png (APNG).
struct ExportRequest {
    std::string folder;
    int size = kDefaultSize;
    compose::ImageFormat format = compose::ImageFormat::Png;
    bool outline = false;
    int motion = 0;
};

// An album's folder for a preset, of the codes given or of a list file (read when it runs).
struct AlbumRequest {
    std::string folder;
    compose::AlbumExportOptions options;
    compose::Album album;
    std::string listFile;  // empty when the codes were given
};

using Request = std::variant<HelpRequest, ComposeRequest, ExportRequest, AlbumRequest>;

struct ParsedCommandLine {
    bool valid = false;
    Request request;
    std::string problem;  // one GBK sentence, when not valid
};

// Reads the program's arguments (at least one, the program's name left out):
//   --help | -h | /?                     alone
//   --compose RECIPE OUT [--size N] [--motion NAME|N] [--outline]   RECIPE is a code or three numbers
//   --export DIR [--size N] [--format png|gif|bmp] [--motion NAME|N] [--outline]
//   --album DIR --preset wechat|telegram|files (CODE... | --list FILE) [--size N] [--format gif|png] [--outline]
// Options may come before, between or after the other arguments of their command; option names
// are matched without regard to case.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace cli
