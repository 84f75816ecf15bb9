#pragma once

namespace platform {

/// Makes committed store writes survive where the file system alone does not: the browser keeps
/// the data dir in memory and copies it to IndexedDB, once per frame however many writes came in.
/// On the desktop a committed SQLite write is already on disk and this does nothing.
class DurableSync {
  public:
    /// Called after every committed write.
    static void Request();
};

}  // namespace platform
