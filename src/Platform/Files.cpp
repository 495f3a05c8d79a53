#include "Platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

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
        case ENOSPC:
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
// to the end of a chain), else `path` itself.
fs::path WriteTarget(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        fs::path target = fs::weakly_canonical(path, error);
        if (!error) {
            return target;
        }
    }
    return fs::path(path);
}
}  // namespace

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadTextFile(const std::string& path, uint64_t maxBytes, std::string* text,
                  std::string* reason) {
    const std::string tooLarge = "larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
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
    // Read to the end rather than trusting the size: the file may change underneath.
    text->clear();
    text->reserve(static_cast<size_t>(info.st_size));
    std::vector<char> chunk(64 * 1024);
    while (true) {
        const ssize_t step = read(descriptor, chunk.data(), chunk.size());
        if (step < 0 && errno == EINTR) {
            continue;
        }
        if (step < 0) {
            const int error = errno;
            close(descriptor);
            return Fail(reason, Describe(error));
        }
        if (step == 0) {
            break;
        }
        if (text->size() + static_cast<size_t>(step) > maxBytes) {
            close(descriptor);
            return Fail(reason, tooLarge);
        }
        text->append(chunk.data(), static_cast<size_t>(step));
    }
    close(descriptor);
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string* reason) {
    const fs::path target = WriteTarget(path);
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }

    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        return Fail(reason, Describe(EISDIR));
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
