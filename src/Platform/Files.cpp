#include "Platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Platform {

namespace {
namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;  // less the process's umask, as any new file

std::string Describe(int error) {
    switch (error) {
        case ENOENT:
            return kNoSuchFile;
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
            return "it is a folder, not a file";
        // A file-size limit or a quota stops a write as a full disk does, and the player
        // can act on it the same way: make room, or write elsewhere.
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        default:
            return std::strerror(error);
    }
}

bool Fail(std::string* reason, const std::string& text) {
    if (reason) {
        *reason = text;
    }
    return false;
}

bool FailWithErrno(std::string* reason) {
    return Fail(reason, Describe(errno));
}

// The limit in the largest unit it is a whole number of, so no limit reads as "0 MB".
std::string DescribeSize(uint64_t bytes) {
    constexpr uint64_t kKilobyte = 1024;
    constexpr uint64_t kMegabyte = 1024 * kKilobyte;
    if (bytes >= kMegabyte && bytes % kMegabyte == 0) {
        return std::to_string(bytes / kMegabyte) + " MB";
    }
    if (bytes >= kKilobyte && bytes % kKilobyte == 0) {
        return std::to_string(bytes / kKilobyte) + " KB";
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// Why a write must not replace what is at the target, or empty for a regular file. A
// rename would put a file in place of a device or a pipe, which the next program to use
// it would not expect.
std::string NotAFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return Describe(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "it is a pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

bool WriteAll(int descriptor, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = write(descriptor, text.data() + written, text.size() - written);
        if (step < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return true;
}

// The rename is only durable once the folder's entry list is on disk too.
void SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

// The file a write to `path` should replace: the target of a symbolic link (followed
// to the end of a chain, even where the last one leads to no file yet, so the link is
// never replaced), else `path` itself. False for a chain that goes round in a loop.
bool FindWriteTarget(const std::string& path, fs::path* target) {
    constexpr int kMostLinks = 40;  // as the kernel follows before it gives up with ELOOP
    *target = path;
    std::error_code error;
    for (int link = 0; link <= kMostLinks; ++link) {
        if (!fs::is_symlink(fs::symlink_status(*target, error))) {
            return true;
        }
        const fs::path next = fs::read_symlink(*target, error);
        if (error) {
            return true;
        }
        *target = next.is_absolute() ? next : target->parent_path() / next;
    }
    return false;
}
}  // namespace

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadTextFile(const std::string& path, uint64_t maxBytes, std::string* text,
                  std::string* reason) {
    const std::string tooLarge = "larger than " + DescribeSize(maxBytes);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return FailWithErrno(reason);
    }
    if (S_ISDIR(info.st_mode)) {
        return Fail(reason, Describe(EISDIR));
    }
    if (!S_ISREG(info.st_mode) || info.st_size < 0) {
        return Fail(reason, "not a regular file, its size cannot be read");
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return Fail(reason, tooLarge);
    }
    const int descriptor = open(path.c_str(), O_RDONLY);
    if (descriptor < 0) {
        return FailWithErrno(reason);
    }
    // Read to the end rather than trusting the size: the file may change underneath. The
    // bytes go straight into the text (a level is megabytes), which starts one byte past
    // the size the file had, so an unchanged file ends within the first read.
    size_t used = 0;
    text->assign(static_cast<size_t>(info.st_size) + 1, '\0');
    while (true) {
        if (used == text->size()) {
            text->resize(used + std::max<size_t>(used, 64 * 1024));
        }
        const ssize_t step = read(descriptor, text->data() + used, text->size() - used);
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            const int error = errno;
            close(descriptor);
            text->clear();
            return Fail(reason, Describe(error));
        }
        if (step == 0) {
            break;
        }
        used += static_cast<size_t>(step);
        if (used > maxBytes) {
            close(descriptor);
            text->clear();
            return Fail(reason, tooLarge);
        }
    }
    text->resize(used);
    close(descriptor);
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason) {
    fs::path target;
    if (!FindWriteTarget(path, &target)) {
        return Fail(reason, Describe(ELOOP));
    }
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }

    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return Fail(reason, NotAFile(old.st_mode));
    }

    // mkstemp picks a name no other file has, so nothing beside the target is clobbered.
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        return FailWithErrno(reason);
    }
    mode_t mode = exists ? (old.st_mode & 07777) : 0;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = kNewFileMode & ~mask;
    }
    const bool written =
        WriteAll(descriptor, text) && fchmod(descriptor, mode) == 0 && fsync(descriptor) == 0;
    const int writeError = errno;
    const bool closed = close(descriptor) == 0;
    if (!written || !closed) {
        unlink(temporary.c_str());
        return Fail(reason, Describe(written ? errno : writeError));
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return Fail(reason, Describe(error));
    }
    SyncFolder(folder);
    return true;
}

bool MakeFolders(const std::string& path, std::string* reason) {
    std::error_code error;
    fs::create_directories(path, error);
    if (fs::is_directory(path)) {
        return true;
    }
    return Fail(reason, error ? Describe(error.value()) : "it is a file, not a folder");
}

std::string FolderOf(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        return fs::path(path).parent_path().string();
    }
    return absolute.lexically_normal().parent_path().string();
}

}  // namespace Platform
