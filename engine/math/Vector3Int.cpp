/*
 * Writes a cell to a stream as (x, y, z), for example (1, 0, -4).
 */
#include "engine/math/Vector3Int.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Vector3Int v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}
