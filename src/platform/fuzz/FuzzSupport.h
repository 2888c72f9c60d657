// What every libFuzzer target of the readers shares: its verdict on a broken
// promise (an abort, which libFuzzer records with the input that caused it) and
// a quiet log, since the readers log each refusal and a fuzzer's millions of
// inputs would drown the output.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/DevLog.h"

namespace tickora::fuzz {

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

inline void silenceLogs() {
    DevLog::setSink([](const std::string&) {});
}

}  // namespace tickora::fuzz
