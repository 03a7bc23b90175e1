// The user's album as the main window keeps it: read from its file at the first use, written back
// after every change. One keeper per main window, owned through a window property of that window.
#pragma once

#include <windows.h>

#include <string>

#include "compose/albums/album.h"
#include "compose/emoticon/frames.h"

namespace albumwindow {

// Shows a recipe in the main window the way a pasted code does (its list items, its motion, the
// preview); the main window gives it, so that the album window needs nothing of it.
using ShowInMainWindow = void (*)(HWND mainWindow, const compose::Recipe& recipe);
// The size and outline chosen in the main window ("输出尺寸", "白色描边"), which the single-files
// preset writes its files with, as copy, drag and export do.
using LookInMainWindow = compose::Look (*)(HWND mainWindow);

// What the album window asks of the main window, given by the main window.
struct MainWindowLinks {
    ShowInMainWindow showEntry = nullptr;
    LookInMainWindow chosenLook = nullptr;
};

struct AlbumKeeper {
    HWND mainWindow = nullptr;
    MainWindowLinks links;
    std::string path;      // the album file; empty when the system has no application-data folder
    bool loaded = false;   // the file has been read (or found missing)
    compose::Album album;
    HWND window = nullptr;  // the album window, while it is open
};

// The keeper of a main window, made (and the album file read) at its first use; nullptr when it
// could not be made. Skipped lines and a file that cannot be read are told once, here.
AlbumKeeper* AlbumOf(HWND mainWindow, const MainWindowLinks& links);
// The keeper, only if it has been made already.
AlbumKeeper* ExistingAlbumOf(HWND mainWindow);
// Closes the album window and frees the keeper (when the main window goes).
void ReleaseAlbum(HWND mainWindow);

// Puts the changed album in place and writes the file; a failed write is told, naming the file
// and the reason, and the album in memory stays as changed. The album window shows the change.
void CommitAlbum(AlbumKeeper& keeper, compose::Album changed);

// Adds the recipe (with its motion) at the end. A code already there, a full album or a recipe
// that is no emoticon is told and changes nothing. True when it was added.
bool AddRecipe(AlbumKeeper& keeper, const compose::Recipe& recipe);

}  // namespace albumwindow
