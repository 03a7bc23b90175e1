/*
 * Puts files into a folder in stages. It first checks every target, then writes each file into a
 * hidden staging folder inside the target folder, moves any file in the way (and any stale one)
 * into a hidden backup folder, and finally moves the staged files to their names. A Changes object
 * records each folder made, file moved aside and file placed. If it goes out of scope without
 * Keep, its destructor reverses them in the opposite order, so each return after it exists rolls
 * the work back. After Keep, the destructor deletes the staging and backup folders instead.
 */
#include "compose/albums/folder_put.h"

#include <atomic>
#include <set>

#include "core/file_system.h"
#include "core/folder_creation.h"
#include "core/whole_file_write.h"
#include "core/text.h"

namespace compose {
namespace {

std::string UniqueName(const char* prefix) {
    // The counter tells apart names asked for within one tick by the same process, from any
    // thread.
    static std::atomic<unsigned> counter{0};
    return std::string(prefix) + std::to_string(vorlin::ProcessNumber()) + "-" + std::to_string(vorlin::TickCount()) + "-" +
           std::to_string(counter.fetch_add(1));
}

// What has been changed in the folder so far, undone unless it is kept.
class Changes {
public:
    explicit Changes(std::string folder) : folder_(std::move(folder)) {}
    // Undo runs first so the placed files are gone and the moved ones are back before the scratch
    // folders are emptied. The made folders go last because the staging and backup folders inside
    // them would keep them from being empty.
    ~Changes() {
        if (!kept_) Undo();
        RemoveScratch(staging_);
        // The replaced files go only once the new ones are in place; a failed undo leaves them
        // where the user can still find them.
        if (kept_) {
            RemoveScratch(backup_);
        } else if (!backup_.empty()) {
            vorlin::RemoveEmptyFolder(backup_);
        }
        if (!kept_) {
            for (const std::string& made : madeFolders_) vorlin::RemoveEmptyFolder(made);  // deepest first
        }
    }
    Changes(const Changes&) = delete;
    Changes& operator=(const Changes&) = delete;

    // Inserting at the front keeps the list deepest first as long as each folder is recorded after
    // its parent, as a subfolder made after its folder is.
    void MadeFolder(const std::string& path) { madeFolders_.insert(madeFolders_.begin(), path); }
    void MadeFolders(const std::vector<std::string>& deepestFirst) {
        // Walking the deepest-first list backwards and inserting each entry at the front keeps its
        // order ahead of what was recorded before: [a\b, a] inserts a, then a\b in front of it.
        for (auto it = deepestFirst.rbegin(); it != deepestFirst.rend(); ++it) MadeFolder(*it);
    }
    void Staging(const std::string& path) { staging_ = path; }
    void Placed(const std::string& path) { placed_.push_back(path); }
    // The file moved out of the way: its old place and where it waits.
    void Moved(const std::string& from, const std::string& to) { moved_.push_back({from, to}); }
    const std::string& Backup() {
        // Made on first need only, so an export that moves nothing aside makes no backup folder.
        // When making it fails the path stays empty, the caller reports the failure, and a later
        // call tries again.
        if (backup_.empty()) {
            const std::string path = folder_ + "\\~vorlin-old-" + UniqueName("");
            if (vorlin::MakeFolder(path)) {
                vorlin::HideFolder(path);
                backup_ = path;
            }
        }
        return backup_;
    }
    void Keep() { kept_ = true; }

private:
    void Undo() {
        // Placed files are removed before the moved ones return, since a moved file may go back to
        // the very name a placed file now holds.
        for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) vorlin::RemoveFile(*it);
        for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) vorlin::MoveToNewName(it->to, it->from, false);
    }

    // Empties and removes a folder of our own: only files, made by us.
    static void RemoveScratch(const std::string& path) {
        if (path.empty()) return;
        for (const std::string& name : vorlin::FileNamesIn(path)) {
            const std::string file = path + "\\" + name;
            // Made writable first so that a read-only file moved aside into this folder can still
            // be deleted.
            vorlin::MakeWritable(file);
            vorlin::RemoveFile(file);
        }
        vorlin::RemoveEmptyFolder(path);
    }

    struct Move {
        std::string from, to;
    };
    std::string folder_;
    std::string staging_, backup_;
    std::vector<std::string> madeFolders_;  // deepest first
    std::vector<std::string> placed_;
    std::vector<Move> moved_;
    bool kept_ = false;
};

PutOutcome Failed(const std::string& path, const std::string& reason) {
    return PutOutcome{false, path, reason};
}

}  // namespace

bool IsFile(const std::string& path) {
    const vorlin::PathKind kind = vorlin::KindOfPath(path);
    return kind == vorlin::PathKind::File || kind == vorlin::PathKind::ReadOnlyFile;
}

PutOutcome PutFilesInFolder(const std::string& folder, const std::vector<FolderFile>& files,
                            const std::vector<std::string>& staleNames) {
    // Anything that would stop a file halfway is looked for before anything is written.
    for (const FolderFile& file : files) {
        const std::string target = folder + "\\" + file.name;
        // A plain file here will be moved aside and replaced. A folder or read-only file of the
        // name fails at this point, while no Changes exists yet and nothing needs undoing.
        switch (vorlin::KindOfPath(target)) {
        case vorlin::PathKind::Missing:
        case vorlin::PathKind::File:
            break;
        case vorlin::PathKind::Folder:
            return Failed(target, "同名的文件夹已存在");
        case vorlin::PathKind::ReadOnlyFile:
            return Failed(target, vorlin::WriteFailureReason(vorlin::system_error::kAccessDenied));
        }
    }

    // Declared before the first change so that every return below runs its destructor and rolls
    // back.
    Changes changes(folder);
    const vorlin::FolderOutcome made = vorlin::CreateFolderWithParents(folder);
    if (!made.ready) return Failed(made.failedPath, made.reason);
    changes.MadeFolders(made.made);

    const std::string staging = folder + "\\~vorlin-new-" + UniqueName("");
    if (!vorlin::MakeFolder(staging)) return Failed(folder, "文件夹不可写入");
    vorlin::HideFolder(staging);
    changes.Staging(staging);

    vorlin::WriteOptions options;
    options.durability = vorlin::Durability::Cached;
    options.temporaryFolder = staging;
    std::vector<std::string> staged;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Staged under the file's index rather than its name, so a name with a subfolder needs no
        // folder inside staging and staged[i] stays paired with files[i].
        const std::string path = staging + "\\" + std::to_string(i) + ".part";
        const vorlin::WriteOutcome written = vorlin::WriteWholeFile(path, files[i].bytes, options);
        if (!written.written) return Failed(folder + "\\" + files[i].name, written.reason);
        staged.push_back(path);
    }

    std::set<std::string> subfolders;
    for (const FolderFile& file : files) {
        const std::string parent = vorlin::ParentFolder(folder + "\\" + file.name);
        // A set, so a subfolder shared by several files is made once. Folders that already exist
        // are skipped and not recorded, so a failure leaves them in place.
        if (parent != folder) subfolders.insert(parent);
    }
    for (const std::string& subfolder : subfolders) {
        if (vorlin::IsFolder(subfolder)) continue;
        if (!vorlin::MakeFolder(subfolder)) {
            const unsigned long error = vorlin::LastSystemError();
            // These errors mean something other than a folder holds the name, which, with IsFolder
            // false, is a file.
            if (error == vorlin::system_error::kAlreadyExists || error == vorlin::system_error::kFileExists) {
                return Failed(subfolder, "这是一个文件，不是文件夹");
            }
            return Failed(subfolder, vorlin::WriteFailureReason(error));
        }
        changes.MadeFolder(subfolder);
    }

    // Out of the way first: what the new files replace and what an earlier export left.
    std::vector<std::string> away;
    for (const FolderFile& file : files) away.push_back(folder + "\\" + file.name);
    for (const std::string& name : staleNames) away.push_back(folder + "\\" + name);
    // Numbers the files in the backup folder so that two moved files never collide there.
    int waiting = 0;
    for (const std::string& path : away) {
        // Only files are moved. A missing name, or a name met again after it was already moved
        // (one in both lists), is skipped.
        if (!IsFile(path)) continue;
        const std::string& backup = changes.Backup();
        if (backup.empty()) return Failed(folder, "文件夹不可写入");
        const std::string aside = backup + "\\" + std::to_string(waiting++);
        if (!vorlin::MoveToNewName(path, aside, false)) return Failed(path, vorlin::WriteFailureReason(vorlin::LastSystemError()));
        changes.Moved(path, aside);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string target = folder + "\\" + files[i].name;
        if (!vorlin::MoveToNewName(staged[i], target, false)) {
            return Failed(target, vorlin::WriteFailureReason(vorlin::LastSystemError()));
        }
        changes.Placed(target);
    }
    // Keeping before returning makes the destructor delete the backup with the replaced files
    // instead of restoring them.
    changes.Keep();
    return PutOutcome{true, std::string(), std::string()};
}

}  // namespace compose
