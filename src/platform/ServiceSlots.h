// Reads a struct of slots (std::function members) without a list kept by
// hand: the members are found by structured binding, their count by how many
// initialisers the aggregate takes, and their names from the compiler's own
// spelling of a pointer to each member. Adding a slot to a struct is all it
// takes for the slot to be counted, so the list of what is unset cannot drift
// from the struct. Only aggregates of up to kMaxServiceFields members are read;
// other members (flags, values) are skipped. Plain C++; any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace tickora::serviceslots {

inline constexpr std::size_t kMaxServiceFields = 96;

namespace detail {

// Converts to any member type, so that T{AnyField{}...} compiles for as many
// initialisers as T has members and no more.
struct AnyField {
    template <class U>
    operator U() const;  // never defined: only used unevaluated
};

template <class T, std::size_t... I>
constexpr bool takesInitialisers(std::index_sequence<I...>) {
    return requires { T{((void)I, AnyField{})...}; };
}

// An aggregate takes any number of initialisers up to its member count and no
// more, so the count is found by halving: T takes Low initialisers and not
// High: about seven probes, each as long as the struct, where counting up one
// at a time made one per member, in every unit that reads a struct. A struct
// longer than the reader can bind comes out as kMaxServiceFields + 1, which
// fieldAddresses refuses.
template <class T, std::size_t Low = 0, std::size_t High = kMaxServiceFields + 2>
constexpr std::size_t fieldCount() {
    if constexpr (High - Low <= 1)
        return Low;
    else if constexpr (takesInitialisers<T>(std::make_index_sequence<(Low + High) / 2>{}))
        return fieldCount<T, (Low + High) / 2, High>();
    else
        return fieldCount<T, Low, (Low + High) / 2>();
}

template <class... F>
constexpr auto addressesOf(F&... fields) {
    return std::tuple{&fields...};
}

#define TICKORA_FIELDS_1 m0
#define TICKORA_FIELDS_2 TICKORA_FIELDS_1, m1
#define TICKORA_FIELDS_3 TICKORA_FIELDS_2, m2
#define TICKORA_FIELDS_4 TICKORA_FIELDS_3, m3
#define TICKORA_FIELDS_5 TICKORA_FIELDS_4, m4
#define TICKORA_FIELDS_6 TICKORA_FIELDS_5, m5
#define TICKORA_FIELDS_7 TICKORA_FIELDS_6, m6
#define TICKORA_FIELDS_8 TICKORA_FIELDS_7, m7
#define TICKORA_FIELDS_9 TICKORA_FIELDS_8, m8
#define TICKORA_FIELDS_10 TICKORA_FIELDS_9, m9
#define TICKORA_FIELDS_11 TICKORA_FIELDS_10, m10
#define TICKORA_FIELDS_12 TICKORA_FIELDS_11, m11
#define TICKORA_FIELDS_13 TICKORA_FIELDS_12, m12
#define TICKORA_FIELDS_14 TICKORA_FIELDS_13, m13
#define TICKORA_FIELDS_15 TICKORA_FIELDS_14, m14
#define TICKORA_FIELDS_16 TICKORA_FIELDS_15, m15
#define TICKORA_FIELDS_17 TICKORA_FIELDS_16, m16
#define TICKORA_FIELDS_18 TICKORA_FIELDS_17, m17
#define TICKORA_FIELDS_19 TICKORA_FIELDS_18, m18
#define TICKORA_FIELDS_20 TICKORA_FIELDS_19, m19
#define TICKORA_FIELDS_21 TICKORA_FIELDS_20, m20
#define TICKORA_FIELDS_22 TICKORA_FIELDS_21, m21
#define TICKORA_FIELDS_23 TICKORA_FIELDS_22, m22
#define TICKORA_FIELDS_24 TICKORA_FIELDS_23, m23
#define TICKORA_FIELDS_25 TICKORA_FIELDS_24, m24
#define TICKORA_FIELDS_26 TICKORA_FIELDS_25, m25
#define TICKORA_FIELDS_27 TICKORA_FIELDS_26, m26
#define TICKORA_FIELDS_28 TICKORA_FIELDS_27, m27
#define TICKORA_FIELDS_29 TICKORA_FIELDS_28, m28
#define TICKORA_FIELDS_30 TICKORA_FIELDS_29, m29
#define TICKORA_FIELDS_31 TICKORA_FIELDS_30, m30
#define TICKORA_FIELDS_32 TICKORA_FIELDS_31, m31
#define TICKORA_FIELDS_33 TICKORA_FIELDS_32, m32
#define TICKORA_FIELDS_34 TICKORA_FIELDS_33, m33
#define TICKORA_FIELDS_35 TICKORA_FIELDS_34, m34
#define TICKORA_FIELDS_36 TICKORA_FIELDS_35, m35
#define TICKORA_FIELDS_37 TICKORA_FIELDS_36, m36
#define TICKORA_FIELDS_38 TICKORA_FIELDS_37, m37
#define TICKORA_FIELDS_39 TICKORA_FIELDS_38, m38
#define TICKORA_FIELDS_40 TICKORA_FIELDS_39, m39
#define TICKORA_FIELDS_41 TICKORA_FIELDS_40, m40
#define TICKORA_FIELDS_42 TICKORA_FIELDS_41, m41
#define TICKORA_FIELDS_43 TICKORA_FIELDS_42, m42
#define TICKORA_FIELDS_44 TICKORA_FIELDS_43, m43
#define TICKORA_FIELDS_45 TICKORA_FIELDS_44, m44
#define TICKORA_FIELDS_46 TICKORA_FIELDS_45, m45
#define TICKORA_FIELDS_47 TICKORA_FIELDS_46, m46
#define TICKORA_FIELDS_48 TICKORA_FIELDS_47, m47
#define TICKORA_FIELDS_49 TICKORA_FIELDS_48, m48
#define TICKORA_FIELDS_50 TICKORA_FIELDS_49, m49
#define TICKORA_FIELDS_51 TICKORA_FIELDS_50, m50
#define TICKORA_FIELDS_52 TICKORA_FIELDS_51, m51
#define TICKORA_FIELDS_53 TICKORA_FIELDS_52, m52
#define TICKORA_FIELDS_54 TICKORA_FIELDS_53, m53
#define TICKORA_FIELDS_55 TICKORA_FIELDS_54, m54
#define TICKORA_FIELDS_56 TICKORA_FIELDS_55, m55
#define TICKORA_FIELDS_57 TICKORA_FIELDS_56, m56
#define TICKORA_FIELDS_58 TICKORA_FIELDS_57, m57
#define TICKORA_FIELDS_59 TICKORA_FIELDS_58, m58
#define TICKORA_FIELDS_60 TICKORA_FIELDS_59, m59
#define TICKORA_FIELDS_61 TICKORA_FIELDS_60, m60
#define TICKORA_FIELDS_62 TICKORA_FIELDS_61, m61
#define TICKORA_FIELDS_63 TICKORA_FIELDS_62, m62
#define TICKORA_FIELDS_64 TICKORA_FIELDS_63, m63
#define TICKORA_FIELDS_65 TICKORA_FIELDS_64, m64
#define TICKORA_FIELDS_66 TICKORA_FIELDS_65, m65
#define TICKORA_FIELDS_67 TICKORA_FIELDS_66, m66
#define TICKORA_FIELDS_68 TICKORA_FIELDS_67, m67
#define TICKORA_FIELDS_69 TICKORA_FIELDS_68, m68
#define TICKORA_FIELDS_70 TICKORA_FIELDS_69, m69
#define TICKORA_FIELDS_71 TICKORA_FIELDS_70, m70
#define TICKORA_FIELDS_72 TICKORA_FIELDS_71, m71
#define TICKORA_FIELDS_73 TICKORA_FIELDS_72, m72
#define TICKORA_FIELDS_74 TICKORA_FIELDS_73, m73
#define TICKORA_FIELDS_75 TICKORA_FIELDS_74, m74
#define TICKORA_FIELDS_76 TICKORA_FIELDS_75, m75
#define TICKORA_FIELDS_77 TICKORA_FIELDS_76, m76
#define TICKORA_FIELDS_78 TICKORA_FIELDS_77, m77
#define TICKORA_FIELDS_79 TICKORA_FIELDS_78, m78
#define TICKORA_FIELDS_80 TICKORA_FIELDS_79, m79
#define TICKORA_FIELDS_81 TICKORA_FIELDS_80, m80
#define TICKORA_FIELDS_82 TICKORA_FIELDS_81, m81
#define TICKORA_FIELDS_83 TICKORA_FIELDS_82, m82
#define TICKORA_FIELDS_84 TICKORA_FIELDS_83, m83
#define TICKORA_FIELDS_85 TICKORA_FIELDS_84, m84
#define TICKORA_FIELDS_86 TICKORA_FIELDS_85, m85
#define TICKORA_FIELDS_87 TICKORA_FIELDS_86, m86
#define TICKORA_FIELDS_88 TICKORA_FIELDS_87, m87
#define TICKORA_FIELDS_89 TICKORA_FIELDS_88, m88
#define TICKORA_FIELDS_90 TICKORA_FIELDS_89, m89
#define TICKORA_FIELDS_91 TICKORA_FIELDS_90, m90
#define TICKORA_FIELDS_92 TICKORA_FIELDS_91, m91
#define TICKORA_FIELDS_93 TICKORA_FIELDS_92, m92
#define TICKORA_FIELDS_94 TICKORA_FIELDS_93, m93
#define TICKORA_FIELDS_95 TICKORA_FIELDS_94, m94
#define TICKORA_FIELDS_96 TICKORA_FIELDS_95, m95

// A tuple of pointers to each member of `object`, in declaration order.
template <class T>
constexpr auto fieldAddresses(T& object) {
    constexpr std::size_t n = fieldCount<std::remove_cv_t<T>>();
    static_assert(n <= kMaxServiceFields, "more members than the slot reader can bind");
#define TICKORA_FIELDS_CASE(N)                      \
    if constexpr (n == N) {                         \
        auto& [TICKORA_FIELDS_##N] = object;        \
        return addressesOf(TICKORA_FIELDS_##N);     \
    } else
    TICKORA_FIELDS_CASE(1) TICKORA_FIELDS_CASE(2) TICKORA_FIELDS_CASE(3) TICKORA_FIELDS_CASE(4) TICKORA_FIELDS_CASE(5) TICKORA_FIELDS_CASE(6)
    TICKORA_FIELDS_CASE(7) TICKORA_FIELDS_CASE(8) TICKORA_FIELDS_CASE(9) TICKORA_FIELDS_CASE(10) TICKORA_FIELDS_CASE(11) TICKORA_FIELDS_CASE(12)
    TICKORA_FIELDS_CASE(13) TICKORA_FIELDS_CASE(14) TICKORA_FIELDS_CASE(15) TICKORA_FIELDS_CASE(16) TICKORA_FIELDS_CASE(17) TICKORA_FIELDS_CASE(18)
    TICKORA_FIELDS_CASE(19) TICKORA_FIELDS_CASE(20) TICKORA_FIELDS_CASE(21) TICKORA_FIELDS_CASE(22) TICKORA_FIELDS_CASE(23) TICKORA_FIELDS_CASE(24)
    TICKORA_FIELDS_CASE(25) TICKORA_FIELDS_CASE(26) TICKORA_FIELDS_CASE(27) TICKORA_FIELDS_CASE(28) TICKORA_FIELDS_CASE(29) TICKORA_FIELDS_CASE(30)
    TICKORA_FIELDS_CASE(31) TICKORA_FIELDS_CASE(32) TICKORA_FIELDS_CASE(33) TICKORA_FIELDS_CASE(34) TICKORA_FIELDS_CASE(35) TICKORA_FIELDS_CASE(36)
    TICKORA_FIELDS_CASE(37) TICKORA_FIELDS_CASE(38) TICKORA_FIELDS_CASE(39) TICKORA_FIELDS_CASE(40) TICKORA_FIELDS_CASE(41) TICKORA_FIELDS_CASE(42)
    TICKORA_FIELDS_CASE(43) TICKORA_FIELDS_CASE(44) TICKORA_FIELDS_CASE(45) TICKORA_FIELDS_CASE(46) TICKORA_FIELDS_CASE(47) TICKORA_FIELDS_CASE(48)
    TICKORA_FIELDS_CASE(49) TICKORA_FIELDS_CASE(50) TICKORA_FIELDS_CASE(51) TICKORA_FIELDS_CASE(52) TICKORA_FIELDS_CASE(53) TICKORA_FIELDS_CASE(54)
    TICKORA_FIELDS_CASE(55) TICKORA_FIELDS_CASE(56) TICKORA_FIELDS_CASE(57) TICKORA_FIELDS_CASE(58) TICKORA_FIELDS_CASE(59) TICKORA_FIELDS_CASE(60)
    TICKORA_FIELDS_CASE(61) TICKORA_FIELDS_CASE(62) TICKORA_FIELDS_CASE(63) TICKORA_FIELDS_CASE(64) TICKORA_FIELDS_CASE(65) TICKORA_FIELDS_CASE(66)
    TICKORA_FIELDS_CASE(67) TICKORA_FIELDS_CASE(68) TICKORA_FIELDS_CASE(69) TICKORA_FIELDS_CASE(70) TICKORA_FIELDS_CASE(71) TICKORA_FIELDS_CASE(72)
    TICKORA_FIELDS_CASE(73) TICKORA_FIELDS_CASE(74) TICKORA_FIELDS_CASE(75) TICKORA_FIELDS_CASE(76) TICKORA_FIELDS_CASE(77) TICKORA_FIELDS_CASE(78)
    TICKORA_FIELDS_CASE(79) TICKORA_FIELDS_CASE(80) TICKORA_FIELDS_CASE(81) TICKORA_FIELDS_CASE(82) TICKORA_FIELDS_CASE(83) TICKORA_FIELDS_CASE(84)
    TICKORA_FIELDS_CASE(85) TICKORA_FIELDS_CASE(86) TICKORA_FIELDS_CASE(87) TICKORA_FIELDS_CASE(88) TICKORA_FIELDS_CASE(89) TICKORA_FIELDS_CASE(90)
    TICKORA_FIELDS_CASE(91) TICKORA_FIELDS_CASE(92) TICKORA_FIELDS_CASE(93) TICKORA_FIELDS_CASE(94) TICKORA_FIELDS_CASE(95) TICKORA_FIELDS_CASE(96)
        return std::tuple<>{};
#undef TICKORA_FIELDS_CASE
}

#undef TICKORA_FIELDS_1
#undef TICKORA_FIELDS_2
#undef TICKORA_FIELDS_3
#undef TICKORA_FIELDS_4
#undef TICKORA_FIELDS_5
#undef TICKORA_FIELDS_6
#undef TICKORA_FIELDS_7
#undef TICKORA_FIELDS_8
#undef TICKORA_FIELDS_9
#undef TICKORA_FIELDS_10
#undef TICKORA_FIELDS_11
#undef TICKORA_FIELDS_12
#undef TICKORA_FIELDS_13
#undef TICKORA_FIELDS_14
#undef TICKORA_FIELDS_15
#undef TICKORA_FIELDS_16
#undef TICKORA_FIELDS_17
#undef TICKORA_FIELDS_18
#undef TICKORA_FIELDS_19
#undef TICKORA_FIELDS_20
#undef TICKORA_FIELDS_21
#undef TICKORA_FIELDS_22
#undef TICKORA_FIELDS_23
#undef TICKORA_FIELDS_24
#undef TICKORA_FIELDS_25
#undef TICKORA_FIELDS_26
#undef TICKORA_FIELDS_27
#undef TICKORA_FIELDS_28
#undef TICKORA_FIELDS_29
#undef TICKORA_FIELDS_30
#undef TICKORA_FIELDS_31
#undef TICKORA_FIELDS_32
#undef TICKORA_FIELDS_33
#undef TICKORA_FIELDS_34
#undef TICKORA_FIELDS_35
#undef TICKORA_FIELDS_36
#undef TICKORA_FIELDS_37
#undef TICKORA_FIELDS_38
#undef TICKORA_FIELDS_39
#undef TICKORA_FIELDS_40
#undef TICKORA_FIELDS_41
#undef TICKORA_FIELDS_42
#undef TICKORA_FIELDS_43
#undef TICKORA_FIELDS_44
#undef TICKORA_FIELDS_45
#undef TICKORA_FIELDS_46
#undef TICKORA_FIELDS_47
#undef TICKORA_FIELDS_48
#undef TICKORA_FIELDS_49
#undef TICKORA_FIELDS_50
#undef TICKORA_FIELDS_51
#undef TICKORA_FIELDS_52
#undef TICKORA_FIELDS_53
#undef TICKORA_FIELDS_54
#undef TICKORA_FIELDS_55
#undef TICKORA_FIELDS_56
#undef TICKORA_FIELDS_57
#undef TICKORA_FIELDS_58
#undef TICKORA_FIELDS_59
#undef TICKORA_FIELDS_60
#undef TICKORA_FIELDS_61
#undef TICKORA_FIELDS_62
#undef TICKORA_FIELDS_63
#undef TICKORA_FIELDS_64
#undef TICKORA_FIELDS_65
#undef TICKORA_FIELDS_66
#undef TICKORA_FIELDS_67
#undef TICKORA_FIELDS_68
#undef TICKORA_FIELDS_69
#undef TICKORA_FIELDS_70
#undef TICKORA_FIELDS_71
#undef TICKORA_FIELDS_72
#undef TICKORA_FIELDS_73
#undef TICKORA_FIELDS_74
#undef TICKORA_FIELDS_75
#undef TICKORA_FIELDS_76
#undef TICKORA_FIELDS_77
#undef TICKORA_FIELDS_78
#undef TICKORA_FIELDS_79
#undef TICKORA_FIELDS_80
#undef TICKORA_FIELDS_81
#undef TICKORA_FIELDS_82
#undef TICKORA_FIELDS_83
#undef TICKORA_FIELDS_84
#undef TICKORA_FIELDS_85
#undef TICKORA_FIELDS_86
#undef TICKORA_FIELDS_87
#undef TICKORA_FIELDS_88
#undef TICKORA_FIELDS_89
#undef TICKORA_FIELDS_90
#undef TICKORA_FIELDS_91
#undef TICKORA_FIELDS_92
#undef TICKORA_FIELDS_93
#undef TICKORA_FIELDS_94
#undef TICKORA_FIELDS_95
#undef TICKORA_FIELDS_96

// Never defined: a pointer into it is only a name the compiler spells. Clang
// warns about a variable template used without a definition; here that is the
// point, so the warning is silenced for this declaration alone.
template <class T>
struct Holder {
    T value;
};
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"
#endif
template <class T>
extern Holder<T> nameSource;

// The pointer travels wrapped in a struct: Clang 14 refuses a pointer to a
// subobject as a template argument of its own, but takes it as a member of a
// class-type argument, and GCC spells either the same way.
template <class P>
struct PointerArgument {
    P pointer;
};
template <class P>
PointerArgument(P) -> PointerArgument<P>;

template <auto Argument>
consteval std::string_view spelling() {
    return __PRETTY_FUNCTION__;
}

// The member's name out of the spelled argument, which ends in
// "{(& nameSource<...>.Holder<...>::value.ns::Type::name)}" under GCC and in
// "{&nameSource.value.name}" under Clang.
constexpr std::string_view memberName(std::string_view spelled) {
    std::size_t end = spelled.rfind('}');
    if (end == std::string_view::npos) return {};
    if (end > 0 && spelled[end - 1] == ')') --end;
    std::size_t begin = spelled.rfind("::", end);
    const std::size_t dot = spelled.rfind('.', end);
    if (begin == std::string_view::npos || (dot != std::string_view::npos && dot > begin + 1))
        begin = dot;
    else
        ++begin;
    return begin == std::string_view::npos ? std::string_view{} : spelled.substr(begin + 1, end - begin - 1);
}

template <class T, std::size_t I>
consteval std::string_view fieldName() {
    return memberName(spelling<PointerArgument{std::get<I>(fieldAddresses(nameSource<T>.value))}>());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

template <class F>
struct IsSlot : std::false_type {};
template <class R, class... A>
struct IsSlot<std::function<R(A...)>> : std::true_type {};

}  // namespace detail

// The names of the slots of `services` that nothing has filled, in the order
// the struct declares them.
template <class T>
std::vector<std::string> unsetSlotsOf(const T& services) {
    static_assert(std::is_aggregate_v<T>, "a struct of slots is a plain aggregate");
    std::vector<std::string> unset;
    const auto fields = detail::fieldAddresses(services);
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                using Field = std::remove_cvref_t<decltype(*std::get<I>(fields))>;
                if constexpr (detail::IsSlot<Field>::value)
                    if (!*std::get<I>(fields)) unset.emplace_back(detail::fieldName<T, I>());
            }(),
            ...);
    }(std::make_index_sequence<std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>>{});
    return unset;
}

// Every slot the struct declares (what a struct left wholly empty lacks).
template <class T>
std::vector<std::string> slotsOf() {
    return unsetSlotsOf(T{});
}

}  // namespace tickora::serviceslots
