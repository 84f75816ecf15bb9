/*
 * Replaces, reads and removes whole files through POSIX descriptors. Write fills a sibling whose
 * name ends in .part, syncs and closes it, and only then renames it over the target, so a failure
 * in an earlier step never touches the target. Write and Remove finish by asking DurableSync for a
 * sync; Read asks for none.
 */
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/store/durable_sync.h"

namespace platform {

namespace {

// A single write may take fewer bytes than offered, so what was taken is dropped from the front
// and the rest offered again.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Best effort: the rename has already happened by now, so a folder that cannot be opened or synced
// does not fail the write.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::filesystem::path temporary = file;
    temporary += ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    // A bare file name has an empty parent path, which open would reject, so the current folder
    // stands in for it.
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
    DurableSync::Request();
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, size_t maxBytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char chunk[8192];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // Checked before the append, so bytes never grows past maxBytes. A file of exactly
        // maxBytes passes, because the last read adds 0.
        if (n < 0 || bytes.size() + static_cast<size_t>(n) > maxBytes) ok = false;
        if (n <= 0 || !ok) break;
        bytes.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

bool AtomicFile::Remove(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A file that was not there gives no error, so it counts as removed.
    if (ec) return false;
    DurableSync::Request();
    return true;
}

}  // namespace platform
