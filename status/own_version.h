// The tool's own version text: process-wide, set by the start-up check, released at exit.
#pragma once

namespace status {

// The text stored last; empty before the first store and after the release.
const char* OwnVersionText();

// Stores a copy of the text, releasing the previous one.
void SetOwnVersionText(const char* text);

// Releases the stored text (the exit clean-up calls this).
void ReleaseOwnVersionText();

}  // namespace status
