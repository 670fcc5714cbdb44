#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One argument of a call by method name: the types that button lists and remote calls carry.
using MethodArg = std::variant<int, bool, float, double, std::string, std::vector<int>, Vector3>;
using MethodArgs = std::vector<MethodArg>;

template <class T>
inline constexpr bool kIsMethodArgType =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<int>> || std::is_same_v<T, Vector3>;

// "int", "string", ... for log lines about refused calls.
const char* MethodArgTypeName(const MethodArg& arg);
std::string DescribeArgs(const MethodArgs& args);

namespace detail {

template <class T>
const char* MethodParamName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    else if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, std::vector<int>>) return "int[]";
    else return "Vector3";
}

template <class... P>
std::string DescribeParams() {
    std::string out = "(";
    ((out += (out.size() > 1 ? ", " : ""), out += MethodParamName<std::decay_t<P>>()), ...);
    return out + ")";
}

// True when args match the parameter types exactly, in number and in kind.
template <class... P, std::size_t... I>
bool ArgsMatch(const MethodArgs& args, std::index_sequence<I...>) {
    return args.size() == sizeof...(P) && (std::holds_alternative<std::decay_t<P>>(args[I]) && ...);
}

template <class... P, class F, std::size_t... I>
void ApplyArgs(const MethodArgs& args, F&& call, std::index_sequence<I...>) {
    call(std::get<std::decay_t<P>>(args[I])...);
}

}

}
