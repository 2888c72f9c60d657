# The platform core's plain value files that nearly every reader of outside
# input uses: one list for the fuzz projects (FuzzProject.cmake) and for the
# groups a clang tree compiles once for its fuzzers and sanitizer programs
# (TickoraSanitizedReaders.cmake).
set(TICKORA_FUZZ_PLATFORM_CORE Date DevLog NotificationCenter URLComponents Utf8 Value)
list(TRANSFORM TICKORA_FUZZ_PLATFORM_CORE REPLACE "(.+)" "${TICKORA_SOURCE_ROOT}/src/platform/\\1.cpp")
