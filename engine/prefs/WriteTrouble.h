#pragma once

namespace engine::prefs {

// Why the durable store's latest changes wait in memory instead of on the disk. Those of a
// disk that is full, turned read-only or failing are written with the next change that can
// be, and when the game ends; a database opened read-only (its folder or disk takes no
// writes, only the file is read-only, or only its log), a store kept in memory only, and a
// store whose device key cannot be read write nothing before the game ends.
enum class WriteTrouble {
    None = 0,
    DiskFull = 1,
    ReadOnly = 2,
    Failing = 3,
    OpenedReadOnly = 4,
    MemoryOnly = 5,
    FileReadOnly = 6,
    KeyUnreadable = 7,
    LogReadOnly = 8,
};

}
