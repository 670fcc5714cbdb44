/*
 * Writes a cell to a stream as (x, y), for example (3, -2).
 */
#include "engine/math/Vector2Int.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& out, Vector2Int v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}
