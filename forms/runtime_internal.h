// What the runtime's parts tell each other.
#pragma once

namespace forms {

// A loaded window has been destroyed: ends the message loop when it was the last one.
void NoteWindowGone();

}  // namespace forms
