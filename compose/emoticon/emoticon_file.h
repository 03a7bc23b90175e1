// The one entry point for the file of an emoticon: a recipe (with its motion), a look and a
// format give the bytes that the clipboard, drag and drop, export, albums and the command line
// all write.
#pragma once
#include "compose/emoticon/frames.h"
#include "compose/codecs/picture_files.h"

namespace compose {

// A still recipe without outline or caption gives exactly the file EncodePicture writes of
// ComposeRecipe. A moving one gives an animated GIF for Gif, an APNG for Png and its first frame
// over white for Bmp. The pictures are those of ComposeFrames, with the caption when the look shows
// it (ShowsCaption). Empty for an invalid recipe or size, and for a caption shown whose letters the
// installed glyph source cannot draw (none installed, no font, a character missing): never a
// picture without its words as if all were well. A front-end asks CaptionLettersProblem first to
// tell the user why.
vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format);

// What a file holds: its frames and how long they last together, in hundredths of a second (one
// frame and 0 for a still picture, a BMP among them).
struct EmoticonTiming {
    int frames = 0;
    int hundredths = 0;
};

// The same file, and its timing in `timing`.
vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format, EmoticonTiming& timing);

// The same file and the first frame it was made from, for the roads that carry both (a copy or a
// drag of a moving emoticon holds its animation and its still picture): the frames are made once.
// Both empty where EncodeEmoticon is.
struct EmoticonFile {
    vorlin::Bytes bytes;
    Picture firstFrame;
};
EmoticonFile EncodeEmoticonWithFirstFrame(const Recipe& recipe, const Look& look, ImageFormat format);

}  // namespace compose
