#include "engine/core/MethodArgs.h"

namespace engine {

const char* MethodArgTypeName(const MethodArg& arg) {
    static constexpr const char* names[] = {"int", "bool", "float", "double", "string", "int[]", "Vector3"};
    return names[arg.index()];
}

std::string DescribeArgs(const MethodArgs& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += MethodArgTypeName(args[i]);
    }
    return out + ")";
}

}
