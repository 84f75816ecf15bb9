/*
 * Appends one text line per mark to a file that is opened on construction and held until
 * destruction. Begin and Commit differ only in the mark they hand to Append, which does all the
 * writing and returns at once when no file is open.
 */
#include "platform/store/store_journal.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

StoreJournal::StoreJournal() {
    const char* file = std::getenv(kVariable);
    // O_APPEND puts each write at the end of the file, so lines from earlier runs stay.
    if (file && *file) m_fd = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

StoreJournal::~StoreJournal() {
    if (m_fd >= 0) ::close(m_fd);
}

void StoreJournal::Begin(std::string_view key, std::string_view type,
                         std::string_view value) const {
    Append("begin", key, type, value);
}

void StoreJournal::Commit(std::string_view key, std::string_view type,
                          std::string_view value) const {
    Append("commit", key, type, value);
}

void StoreJournal::Append(std::string_view mark, std::string_view key, std::string_view type,
                          std::string_view value) const {
    if (m_fd < 0) return;
    std::string line;
    // The key goes last, so one with spaces still reads as the rest of the line.
    line.append(mark)
        .append(" ")
        .append(type)
        .append(" ")
        .append(value)
        .append(" ")
        .append(key)
        .append("\n");
    // One write call per line, so a kill leaves whole lines or a torn last one, never a mix.
    if (::write(m_fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()))
        ::fdatasync(m_fd);
}

}  // namespace platform
