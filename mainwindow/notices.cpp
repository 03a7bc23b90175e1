/*
 * Shows the text in a message box, with the error icon or the warning icon.
 */
#include "mainwindow/notices.h"

#include "forms/services.h"

namespace mainwindow {

void TellUser(const std::string& text, bool isError) {
    forms::ShowMessage(text.c_str(), MB_OK | (isError ? MB_ICONERROR : MB_ICONWARNING), kNoticeTitle);
}

}  // namespace mainwindow
