/*
 * Turns an argument list into its type names; an empty list gives "()".
 */
#include "engine/core/MethodArgs.h"

namespace engine {

std::string DescribeArgs(const MethodArgs& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += detail::kMethodArgTypeNames[args[i].index()];
    }
    return out + ")";
}

}
