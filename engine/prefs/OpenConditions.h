#pragma once

namespace engine::prefs {

// What the stores know of the data folder before its database opens, from the device key beside it.
struct OpenConditions {
    // The key is there but cannot be read: nothing in the folder is made, moved or written.
    bool writeNothing = false;
    // A key is there: a profile was kept in the folder, so a database missing with its last
    // good copy was lost, not yet made.
    bool profileKept = false;
};

}
