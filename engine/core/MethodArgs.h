#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One argument of a call by method name: the types that button lists and remote calls carry.
using MethodArg = std::variant<int, bool, float, double, std::string, std::vector<int>, Vector3, Quaternion>;
using MethodArgs = std::vector<MethodArg>;

namespace detail {
// The position of T among MethodArg's types, or their count when it is not one of them.
template <class T, class Variant>
struct AlternativeIndex;
template <class T, class... Ts>
struct AlternativeIndex<T, std::variant<Ts...>> {
    static constexpr std::size_t value = [] {
        std::size_t i = 0;
        (void)((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
        return i;
    }();
};
inline constexpr const char* kMethodArgTypeNames[] = {"int", "bool", "float", "double", "string", "int[]", "Vector3", "Quaternion"};
static_assert(std::size(kMethodArgTypeNames) == std::variant_size_v<MethodArg>);
}

template <class T>
inline constexpr bool kIsMethodArgType =
    detail::AlternativeIndex<T, MethodArg>::value < std::variant_size_v<MethodArg>;

// "(int, string)", for log lines about refused calls.
std::string DescribeArgs(const MethodArgs& args);

namespace detail {

template <class... P>
std::string DescribeParams() {
    std::string out = "(";
    ((out += (out.size() > 1 ? ", " : ""), out += kMethodArgTypeNames[AlternativeIndex<std::decay_t<P>, MethodArg>::value]),
     ...);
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
