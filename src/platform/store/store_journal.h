#pragma once

#include <string>
#include <string_view>

namespace platform {

/// An append-only record of the store's writes, for checking that nothing acknowledged is lost
/// when the process is killed. Off unless the environment names a file in
/// DORVELA_STORE_JOURNAL. Each write leaves two lines: "begin" before the commit and "commit"
/// once it has returned, both "<mark> <type> <value> <key>" (type int, float or none for a
/// removed key). Lines are synced to disk as they are written.
class StoreJournal {
  public:
    static constexpr const char* kVariable = "DORVELA_STORE_JOURNAL";

    /// Opens the file the environment names; inactive when it names none or cannot be opened.
    StoreJournal();
    ~StoreJournal();
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    bool IsActive() const { return m_fd >= 0; }
    void Begin(std::string_view key, std::string_view type, std::string_view value) const;
    void Commit(std::string_view key, std::string_view type, std::string_view value) const;

  private:
    void Append(std::string_view mark, std::string_view key, std::string_view type,
                std::string_view value) const;

    int m_fd = -1;
};

}  // namespace platform
