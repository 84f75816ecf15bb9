#pragma once

#include <cstdint>

namespace platform {

/// Makes committed store writes survive where the file system alone does not: the browser keeps
/// the data dir in memory and copies it to IndexedDB, once per frame however many writes came in.
/// On the desktop a committed SQLite write is already on disk and this does nothing.
class DurableSync {
  public:
    /// Called after every committed write. The ticket says when the write is safe (Done).
    static uint64_t Request();
    /// True once every write requested up to `ticket` has been copied to where it lasts, or when
    /// it never can be (the browser refused storage: nothing outlives the page then).
    static bool Done(uint64_t ticket);
};

}  // namespace platform
