/*
 * Turns the program's arguments into one request or one problem message. ParseCommandLine matches
 * the first argument case-insensitively against the command names and hands the whole list to that
 * command's parser. Each parser lets ReadCommandArguments sort the rest into positional arguments
 * and the options the command accepts. It then checks counts, values and combinations, and fills a
 * request with defaults for anything not given. The first problem found is returned at once, so
 * only one message is ever reported.
 */
#include "cli/options.h"

#include <optional>

#include "compose/captions/caption_text.h"
#include "compose/captions/glyph_source.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/motion.h"
#include "compose/ownparts/own_part_index.h"
#include "compose/parts/own_parts.h"

namespace cli {
namespace {

// Lowers ASCII letters of the text only, so the option must be written in lower case; both must
// end together, so "--SIZE" matches "--size" but "--sizes" and "--siz" do not.
bool SameLetters(const std::string& text, const char* option) {
    std::size_t i = 0;
    for (; option[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != option[i]) return false;
    }
    return i == text.size();
}

bool IsHelpOption(const std::string& argument) {
    return SameLetters(argument, "--help") || SameLetters(argument, "-h") || argument == "/?";
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A dash that starts a number ("-5") begins a recipe number, not an option, so that the recipe's
// own range message is what the user sees.
bool LooksLikeOption(const std::string& argument) {
    // "/?" is the only option without a dash; a lone "-" is treated as a positional argument.
    if (argument == "/?") return true;
    if (argument.size() < 2 || argument[0] != '-') return false;
    return !IsDigit(argument[1]);
}

bool StartsWithNumber(const std::string& argument) {
    if (argument.empty()) return false;
    // A sign counts only when a digit follows, so "-5" and "+5" start numbers while "-" and "+x"
    // do not.
    if ((argument[0] == '-' || argument[0] == '+') && argument.size() > 1) return IsDigit(argument[1]);
    return IsDigit(argument[0]);
}

std::string Quoted(const std::string& text) {
    return "“" + text + "”";
}

std::optional<int> ParseSize(const std::string& text) {
    // Six digits at most keep the running value far inside int's range; signs are refused because
    // only digits are accepted, and the range itself is left to IsValidOutputSize.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (!compose::IsValidOutputSize(value)) return std::nullopt;
    return value;
}

std::optional<compose::ImageFormat> ParseFormat(const std::string& text) {
    if (SameLetters(text, "png")) return compose::ImageFormat::Png;
    if (SameLetters(text, "gif")) return compose::ImageFormat::Gif;
    if (SameLetters(text, "bmp")) return compose::ImageFormat::Bmp;
    return std::nullopt;
}

// The arguments after a command, sorted into its options and the rest.
struct CommandArguments {
    std::vector<std::string> positional;
    std::optional<int> size;
    std::optional<compose::ImageFormat> format;
    bool outline = false;
    std::optional<std::string> preset;
    std::optional<std::string> list;
    // Left unset when --motion is absent, so a parser can tell a given motion 0 from none given.
    std::optional<int> motion;
    std::optional<std::string> caption;  // as CheckCaptionText keeps it (empty: none)
    std::optional<compose::CaptionStyle> captionStyle;
    std::optional<std::string> name;  // as CheckPartName keeps it
    bool keepBackground = false;
};

// The options a command may take.
enum OptionBit : unsigned { kSizeOption = 1, kFormatOption = 2, kOutlineOption = 4, kPresetOption = 8, kListOption = 16,
                        kMotionOption = 32, kCaptionOption = 64, kCaptionStyleOption = 128, kNameOption = 256,
                        kKeepBackgroundOption = 512 };

struct OptionName {
    const char* name;
    OptionBit bit;
    const char* missingValue;  // nullptr for an option without a value
};

// Each option has its own bit, so the accepted and given sets in ReadCommandArguments are plain
// bit masks; an entry with no message takes no value.
constexpr OptionName kOptions[] = {
    {"--size", kSizeOption, "选项 --size 后缺少尺寸"},
    {"--format", kFormatOption, "选项 --format 后缺少格式"},
    {"--outline", kOutlineOption, nullptr},
    {"--preset", kPresetOption, "选项 --preset 后缺少预设"},
    {"--list", kListOption, "选项 --list 后缺少清单文件"},
    {"--motion", kMotionOption, "选项 --motion 后缺少动作"},
    {"--caption", kCaptionOption, "选项 --caption 后缺少配文"},
    {"--caption-style", kCaptionStyleOption, "选项 --caption-style 后缺少配文样式"},
    {"--name", kNameOption, "选项 --name 后缺少部件的名字"},
    {"--keep-background", kKeepBackgroundOption, nullptr},
};

std::string CaptionStyleList() {
    std::string list;
    for (int style = 1; style <= compose::kCaptionStyleCount; ++style) {
        // Styles are numbered from 1: no separator goes before the first, "、" goes between, and "
        // 或 " goes before the last, so three styles read "1 …、2 … 或 3 …".
        list += style == compose::kCaptionStyleCount ? " 或 " : (style > 1 ? "、" : "");
        list += std::to_string(style) + " " + compose::CaptionStyleName(static_cast<compose::CaptionStyle>(style));
    }
    return list;
}

std::string MotionList() {
    std::string list;
    // Motions are numbered from 0 and joined with "、" only.
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        if (motion > 0) list += "、";
        list += std::to_string(motion) + " " + compose::MotionName(motion);
    }
    return list;
}

// Reads the arguments after the command; an empty text when they are well formed.
std::string ReadCommandArguments(const std::vector<std::string>& arguments, unsigned accepted, CommandArguments& read) {
    // arguments[0] is the command itself, kept for messages; scanning starts after it.
    const std::string& command = arguments[0];
    unsigned given = 0;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything not shaped like an option, negative numbers included, is kept in order for the
        // command to interpret.
        if (!LooksLikeOption(argument)) {
            read.positional.push_back(argument);
            continue;
        }
        if (IsHelpOption(argument)) return "选项 " + argument + " 只能单独使用";
        const OptionName* option = nullptr;
        // SameLetters needs equal length, so "--caption" never matches "--caption-style", and at
        // most one entry matches.
        for (const OptionName& known : kOptions) {
            if (SameLetters(argument, known.name)) option = &known;
        }
        if (option == nullptr) return "未知的选项 " + argument;
        // An option that exists but is not taken by this command is reported as such rather than
        // as unknown; for --format the message adds that the extension decides the format.
        if ((accepted & option->bit) == 0) {
            if (option->bit == kFormatOption) return command + " 没有 --format 选项：文件格式由输出文件的扩展名决定";
            return command + " 没有 " + option->name + " 选项";
        }
        // A repeated option is refused even when the repeated value is the same.
        if (given & option->bit) return "选项 " + argument + " 只能给一次";
        given |= option->bit;
        if (option->missingValue == nullptr) {
            (option->bit == kOutlineOption ? read.outline : read.keepBackground) = true;
            continue;
        }
        // The next argument is the value whatever it looks like, so "--caption --x" takes "--x" as
        // the caption, and i moves past it.
        if (i + 1 >= arguments.size()) return option->missingValue;
        const std::string& value = arguments[++i];
        switch (option->bit) {
        case kSizeOption:
            read.size = ParseSize(value);
            if (!read.size) return "尺寸应为 16 到 512 之间的整数，而不是" + Quoted(value);
            break;
        case kFormatOption:
            read.format = ParseFormat(value);
            if (!read.format) return "格式应为 png、gif 或 bmp，而不是" + Quoted(value);
            break;
        case kPresetOption:
            read.preset = value;
            break;
        case kMotionOption:
            read.motion = compose::ParseMotion(value);
            if (!read.motion) return "动作应为 " + MotionList() + " 之一（名称或编号），而不是" + Quoted(value);
            break;
        case kCaptionOption: {
            const compose::CaptionTextCheck caption = compose::CheckCaptionText(value);
            if (!caption.accepted) return caption.reason;
            read.caption = caption.text;
            break;
        }
        case kCaptionStyleOption:
            read.captionStyle = compose::CaptionStyleNamed(value);
            if (!read.captionStyle) return "配文样式应为 " + CaptionStyleList() + "（名称或编号），而不是" + Quoted(value);
            break;
        case kNameOption: {
            const compose::PartNameCheck name = compose::CheckPartName(value);
            if (!name.accepted) return "部件的名字" + Quoted(value) + "不能用：" + name.reason;
            read.name = name.name;
            break;
        }
        // Only --list reaches here, since every other option that takes a value has its own case.
        default:
            read.list = value;
            break;
        }
    }
    return std::string();
}

// Problem and Valid build the two shapes of result: a message with valid left false, or a request
// with valid set.
ParsedCommandLine Problem(const std::string& problem) {
    ParsedCommandLine parsed;
    parsed.problem = problem;
    return parsed;
}

ParsedCommandLine Valid(Request request) {
    ParsedCommandLine parsed;
    parsed.valid = true;
    parsed.request = std::move(request);
    return parsed;
}

// The code of a recipe argument without the caption that may follow it after a space.
std::string CodeWithoutCaption(const std::string& argument) {
    // With no space, find gives npos and substr(0, npos) keeps the whole argument.
    return argument.substr(0, argument.find(' '));
}

// Whether a recipe code names its motion itself ("E07-G03-F12-M01"); its caption may hold any letter.
bool CodeNamesMotion(const std::string& code) {
    const std::string fields = CodeWithoutCaption(code);
    // Only the code part is searched, so for "E07-G03-F12 Mmm" the fields are "E07-G03-F12" and no
    // motion is found.
    return fields.find('M') != std::string::npos || fields.find('m') != std::string::npos;
}

// Captions are drawn only from this size up: asking for words on a smaller picture is a mistake.
std::string CaptionSizeProblem(int size) {
    return "配文只写在 " + std::to_string(compose::kMinCaptionSize) + " 像素及以上的表情上，--size 至少为 " +
           std::to_string(compose::kMinCaptionSize) + "，而不是 " + std::to_string(size);
}

ParsedCommandLine ParseCompose(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(
        arguments, kSizeOption | kOutlineOption | kMotionOption | kCaptionOption | kCaptionStyleOption, read);
    if (!problem.empty()) return Problem(problem);
    const std::vector<std::string>& given = read.positional;
    if (given.empty()) return Problem("--compose 缺少配方和输出文件");

    // Three numbers or one code, then the output file.
    const bool asNumbers = StartsWithNumber(given[0]);
    const std::size_t recipeArguments = asNumbers ? 3 : 1;
    if (asNumbers) {
        std::size_t numbers = 0;
        while (numbers < given.size() && numbers < 3 && StartsWithNumber(given[numbers])) ++numbers;
        if (numbers < 3) return Problem("配方写成数字时要给三个：眼睛 手势 脸");
    }
    if (given.size() == recipeArguments) return Problem("--compose 缺少输出文件");
    // Extra positionals are refused before the recipe is parsed, so a malformed recipe followed by
    // extras gets the extra-argument message.
    if (given.size() > recipeArguments + 1) {
        // "--compose E07-G03-F12 好的 a.png": words that look like no file name were meant as the
        // code's caption.
        const bool captionUnquoted = !asNumbers && given.size() == 3 && compose::ParseRecipeCode(given[0]).recipe &&
                                     given[1].find_first_of(".\\/:") == std::string::npos &&
                                     compose::CheckCaptionText(given[1]).accepted;
        return Problem("多余的参数 " + Quoted(given[recipeArguments + 1]) +
                       (captionUnquoted ? "（带配文的配方码要放在一对引号里，如 \"E07-G03-F12 好的\"）" : ""));
    }

    const compose::RecipeParse recipe = asNumbers ? compose::ParseRecipeNumbers(given[0], given[1], given[2]) :
                                                    compose::ParseRecipeCode(given[0]);
    if (!recipe.recipe) return Problem(recipe.reason);
    const std::string& output = given[recipeArguments];
    if (output.empty()) return Problem("输出文件名是空的");

    // Only a code can carry its own motion; with three numbers this check never applies and
    // --motion is taken.
    if (read.motion && !asNumbers && CodeNamesMotion(given[0])) {
        return Problem("配方码已含动作（" + given[0] + "），不能再给 --motion");
    }

    // A caption may come from the code or from --caption, not both; the code's caption is known
    // only after parsing.
    if (read.caption && !recipe.recipe->caption.empty()) {
        return Problem("配方码已含配文（" + given[0] + "），不能再给 --caption");
    }

    ComposeRequest request;
    request.recipe = *recipe.recipe;
    if (read.motion) request.recipe.motion = *read.motion;
    if (read.caption) request.recipe.caption = *read.caption;
    request.outputPath = output;
    request.size = read.size.value_or(kDefaultSize);
    request.outline = read.outline;
    request.captionStyle = read.captionStyle.value_or(compose::CaptionStyle::DarkOnWhite);
    // The size check comes after merging because the caption may come from either source and the
    // size may be the default.
    if (!request.recipe.caption.empty() && request.size < compose::kMinCaptionSize) {
        return Problem(CaptionSizeProblem(request.size));
    }
    return Valid(request);
}

ParsedCommandLine ParseExport(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(
        arguments, kSizeOption | kFormatOption | kOutlineOption | kMotionOption | kCaptionOption | kCaptionStyleOption,
        read);
    if (!problem.empty()) return Problem(problem);
    if (read.positional.empty()) return Problem("--export 缺少文件夹");
    if (read.positional.size() > 1) return Problem("多余的参数 " + Quoted(read.positional[1]));
    if (read.positional[0].empty()) return Problem("文件夹名是空的");

    ExportRequest request;
    request.folder = read.positional[0];
    request.size = read.size.value_or(kDefaultSize);
    request.outline = read.outline;
    // 0 stands for no motion when --motion is absent.
    request.motion = read.motion.value_or(0);
    request.caption = read.caption.value_or(std::string());
    request.captionStyle = read.captionStyle.value_or(compose::CaptionStyle::DarkOnWhite);
    if (!request.caption.empty() && request.size < compose::kMinCaptionSize) {
        return Problem(CaptionSizeProblem(request.size));
    }
    // The explicit --format is tested, so only a BMP that was asked for is refused; without
    // --format a moving export falls to GIF below.
    if (request.motion != 0 && read.format == compose::ImageFormat::Bmp) {
        return Problem("BMP 只能存静止的图片，动作“" + std::string(compose::MotionName(request.motion)) +
                       "”请用 --format gif 或 png");
    }
    request.format = read.format.value_or(request.motion != 0 ? compose::ImageFormat::Gif : compose::ImageFormat::Png);
    return Valid(request);
}

ParsedCommandLine ParseAlbum(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const unsigned accepted =
        kSizeOption | kFormatOption | kOutlineOption | kPresetOption | kListOption | kCaptionStyleOption;
    const std::string problem = ReadCommandArguments(arguments, accepted, read);
    if (!problem.empty()) return Problem(problem);
    if (read.positional.empty()) return Problem("--album 缺少文件夹");
    if (read.positional[0].empty()) return Problem("文件夹名是空的");
    if (!read.preset) return Problem("--album 缺少 --preset（wechat、telegram 或 files）");
    const std::optional<compose::AlbumPreset> preset = compose::ParseAlbumPreset(*read.preset);
    if (!preset) return Problem("预设应为 wechat、telegram 或 files，而不是" + Quoted(*read.preset));
    const bool files = *preset == compose::AlbumPreset::Files;
    // --size and --format belong to the files preset only, while --outline and --caption-style are
    // accepted for every preset.
    if (!files && read.size) return Problem("--size 只用于 --preset files：其他预设的尺寸由平台规定");
    if (!files && read.format) return Problem("--format 只用于 --preset files：其他预设的格式由平台规定");
    // BMP is refused even though ReadCommandArguments accepted it as a format.
    if (read.format && *read.format == compose::ImageFormat::Bmp) return Problem("--preset files 的格式应为 gif 或 png");

    AlbumRequest request;
    request.folder = read.positional[0];
    request.options.preset = *preset;
    request.options.filesSize = read.size.value_or(kDefaultSize);
    request.options.filesFormat = read.format.value_or(compose::ImageFormat::Gif);
    request.options.filesOutline = read.outline;
    request.options.captionStyle = read.captionStyle.value_or(compose::CaptionStyle::DarkOnWhite);
    // The first positional is the folder; every one after it is a recipe code.
    const std::size_t codes = read.positional.size() - 1;
    if (read.list) {
        // Codes and a list file are exclusive; the list's contents are not read here, only its
        // name is kept.
        if (codes > 0) return Problem("配方码和 --list 只能给一种，而不是都给");
        if (read.list->empty()) return Problem("清单文件名是空的");
        request.listFile = *read.list;
        return Valid(request);
    }
    if (codes == 0) return Problem("--album 缺少配方码（或用 --list 给出清单文件）");
    for (std::size_t i = 1; i < read.positional.size(); ++i) {
        const compose::RecipeParse parse = compose::ParseRecipeCode(read.positional[i]);
        if (!parse.recipe) return Problem(Quoted(read.positional[i]) + "不是配方码：" + parse.reason);
        // Codes are added one by one, so the first duplicate or the entry past the limit stops
        // parsing; the Full message reports the total number of codes given.
        switch (compose::AddToAlbum(request.album, *parse.recipe)) {
        case compose::AlbumAdd::AlreadyThere:
            return Problem("配方码 " + compose::RecipeCode(*parse.recipe) + " 给了不止一次");
        case compose::AlbumAdd::Full:
            return Problem("专辑最多 " + std::to_string(compose::kMaxAlbumEntries) + " 个表情，给了 " + std::to_string(codes) + " 个");
        default:
            break;
        }
    }
    return Valid(request);
}

ParsedCommandLine ParseAddPart(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(arguments, kNameOption | kKeepBackgroundOption, read);
    if (!problem.empty()) return Problem(problem);
    if (read.positional.empty()) return Problem("--add-part 缺少部件种类（眼睛、手势或脸型）和图片文件");
    // The part kind is checked before the file count, so a wrong kind is reported even when the
    // image file is missing too.
    const std::optional<compose::Layer> layer = compose::LayerNamed(read.positional[0]);
    if (!layer) {
        return Problem("部件种类应为 眼睛、手势 或 脸型（也可写 eyes、gesture、face），而不是" + Quoted(read.positional[0]));
    }
    if (read.positional.size() < 2) return Problem("--add-part 缺少图片文件");
    if (read.positional.size() > 2) return Problem("多余的参数 " + Quoted(read.positional[2]));
    if (read.positional[1].empty()) return Problem("图片文件名是空的");
    AddPartRequest request;
    request.layer = *layer;
    request.file = read.positional[1];
    request.name = read.name.value_or(std::string());
    request.keepBackground = read.keepBackground;
    return Valid(request);
}

ParsedCommandLine ParseListParts(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(arguments, 0, read);
    if (!problem.empty()) return Problem(problem);
    if (!read.positional.empty()) return Problem("多余的参数 " + Quoted(read.positional[0]));
    return Valid(ListPartsRequest{});
}

ParsedCommandLine ParseRemovePart(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(arguments, 0, read);
    if (!problem.empty()) return Problem(problem);
    if (read.positional.empty()) return Problem("--remove-part 缺少自制部件的编号（如 EU3FA2C1）");
    if (read.positional.size() > 1) return Problem("多余的参数 " + Quoted(read.positional[1]));
    // The code yields both the layer and the fingerprint, so removal needs no separate kind
    // argument.
    const std::optional<compose::OwnPartId> id = compose::ParseOwnPartCode(read.positional[0]);
    if (!id) return Problem(Quoted(read.positional[0]) + "不是自制部件的编号（应形如 EU3FA2C1）");
    return Valid(RemovePartRequest{id->layer, id->fingerprint});
}

ParsedCommandLine ParseTemplate(const std::vector<std::string>& arguments) {
    CommandArguments read;
    const std::string problem = ReadCommandArguments(arguments, 0, read);
    if (!problem.empty()) return Problem(problem);
    if (read.positional.empty()) return Problem("--template 缺少输出文件");
    if (read.positional.size() > 1) return Problem("多余的参数 " + Quoted(read.positional[1]));
    if (read.positional[0].empty()) return Problem("输出文件名是空的");
    return Valid(TemplateRequest{read.positional[0]});
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Problem("缺少命令");
    const std::string& command = arguments[0];
    // Help is accepted only as the sole argument; "--help x" is a problem, not help.
    if (IsHelpOption(command)) {
        if (arguments.size() > 1) return Problem("多余的参数 " + Quoted(arguments[1]));
        return Valid(HelpRequest{});
    }
    if (SameLetters(command, "--compose")) return ParseCompose(arguments);
    if (SameLetters(command, "--export")) return ParseExport(arguments);
    if (SameLetters(command, "--album")) return ParseAlbum(arguments);
    if (SameLetters(command, "--add-part")) return ParseAddPart(arguments);
    if (SameLetters(command, "--parts")) return ParseListParts(arguments);
    if (SameLetters(command, "--remove-part")) return ParseRemovePart(arguments);
    if (SameLetters(command, "--template")) return ParseTemplate(arguments);
    // An unmatched first argument gets the unknown-option message if it is shaped like an option
    // and the command list otherwise.
    if (LooksLikeOption(command)) return Problem("未知的选项 " + command);
    return Problem("不认识的命令 " + Quoted(command) +
                   "，命令是 --compose、--export、--album、--add-part、--parts、--remove-part、--template 或 --help");
}

}  // namespace cli
