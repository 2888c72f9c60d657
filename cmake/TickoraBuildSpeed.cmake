# Compile-time levers, applied once every folder has declared its targets so
# that no folder's list needs to know about them.
#
# Most of a translation unit's cost here is parsing the same standard, Qt and
# GoogleTest headers again. Two things cut that:
#  - precompiled headers, built once per kind and reused by every target of
#    that kind (a reused header must be compiled with the same options, so
#    there is one owner per option set: libraries and tests, each plain, with
#    Qt Core or with Qt Widgets). The libraries' moc files, which no unity
#    batch takes in, gain the most: half their cost is Qt's headers;
#  - unity builds of the libraries, a few source files per unit (all of a
#    library in one unit for a build that compiles it once, as CI does).
# The sources keep including what they use: the precompiled headers only make
# it cheaper.
#
# TICKORA_FAST_BUILD=OFF compiles every file on its own, for checking that each
# file includes what it needs.
#
# The programs link with lld where it is installed: GNU ld spends seconds on
# each of the hundred test programs that lld links in a fraction of one.

option(TICKORA_FAST_BUILD "Precompiled headers, unity builds and a faster linker" ON)
set(TICKORA_LIBRARY_UNITY_BATCH 8 CACHE STRING "Library files compiled as one unit (0: all of a library)")

# Libraries whose files do not compile together: helpers or globals of the same
# name in several files' anonymous namespaces. (None today: a file that clashes
# goes in the list below instead.)
set(TICKORA_NO_UNITY_LIBRARIES "")

# Files of a unity library or test program that keep a unit of their own: a
# reader that a sanitizer test program compiles again beside the library
# (URLComponents: in a unit with its neighbours, the library's copy would be
# linked too), and test files whose helpers' names are those of another test
# file's in the same program. A library's files keep their file-local names
# apart (no two files of one library share a helper's, a mutex's or a shared
# instance's name in their anonymous namespaces), so that a library compiles as
# one unit when the build asks for it; a clash that cannot be renamed goes here.
set(TICKORA_NO_UNITY_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/URLComponents.cpp
  ${CMAKE_SOURCE_DIR}/src/rhythm/tools/tests/RhythmPatternWrapperTests.cpp
  ${CMAKE_SOURCE_DIR}/src/exchange/attachments/views/tests/VideoCaptureTests.cpp
  ${CMAKE_SOURCE_DIR}/src/playlists/tests/TransportSettingsTests.cpp)

# Library files that GCC 12 warns about falsely when they read the precompiled
# header or share a unit with their library's other files (see
# tickora_apply_build_speed). A new false -Warray-bounds on std::string's
# operator+ or memcpy, or -Wmaybe-uninitialized on a moved-from std::variant, in
# a library file goes here.
set(TICKORA_NO_PCH_SOURCES
  ${CMAKE_SOURCE_DIR}/src/store/SetlistArchive.cpp
  ${CMAKE_SOURCE_DIR}/src/engine/SamplePlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/app/navigation/CoordinatorWebPages.cpp
  ${CMAKE_SOURCE_DIR}/src/playlists/PlaylistState.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/webvideo/views/WebVideoModule.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/webvideo/views/WebVideoPlayer.cpp
  ${CMAKE_SOURCE_DIR}/src/rhythm/lines/RudimentEntryRateList.cpp
  ${CMAKE_SOURCE_DIR}/src/ui/TKStyledCustomViews/ViewModifiers.cpp)

# A build that compiles once to test once (the ci preset) compiles the code at
# -O0, where three quarters of a library unit's time at -O1 went on optimising
# code that the tests then run for a few seconds. The libraries whose code the
# tests do spend time in (the engine, which renders seconds of audio offline in
# many tests) keep TICKORA_HOT_LIBRARY_OPTIMIZATION. A library so compiled reads
# no shared precompiled header, which would have to be built with the same
# optimisation; compiled as one unit, it had no other unit to share one with.
set(TICKORA_HOT_LIBRARY_OPTIMIZATION "" CACHE STRING "Optimisation flag of the libraries the tests spend their time in (empty: the build type's)")
set(TICKORA_HOT_LIBRARIES tickora_engine)

# Beyond the headers nearly every file includes, the ones that the platform
# core's headers bring into most units anyway (<deque>, <thread>,
# <unordered_set>, <condition_variable>) and those that a third to a sixth of
# the units include, each of which cost a unit a tenth of a second or more to
# parse (<random> and nlohmann's JSON over a second): a header read from a
# precompiled one costs a unit that does not use it next to nothing.
set(_tickora_std_headers
  <algorithm> <any> <array> <atomic> <bitset> <chrono> <cmath> <condition_variable> <cstdint>
  <deque> <filesystem> <fstream> <functional> <map> <memory> <mutex> <numeric> <optional>
  <random> <set> <span> <string> <string_view> <thread> <unordered_map> <unordered_set>
  <utility> <variant> <vector> <nlohmann/json.hpp>)
set(_tickora_qt_headers
  <QApplication> <QColor> <QEvent> <QFont> <QHBoxLayout> <QImage> <QLabel> <QMouseEvent>
  <QPainter> <QPainterPath> <QPointer> <QPushButton> <QString> <QVBoxLayout> <QWidget>)
set(_tickora_test_headers <gmock/gmock.h> <gtest/gtest.h>)

# Our own headers that a sixth or more of the units include: the platform
# core (values, errors, queues, settings storage, the object store), the
# stored entities, preferences, the main screen's state and the engine's
# interface. Their class templates (above all the value's std::variant) were
# instantiated again in every unit; read from the precompiled header, once: a
# clean build's CPU time fell by an eighth with the platform core's alone. A
# header here may not need Qt (the plain headers take it too) nor define
# anything that a unit not including it would then have to link. A build that
# compiles once (CI) takes them; a local build leaves them out, so that
# editing one does not rebuild every unit, those that never include it too.
option(TICKORA_PCH_PROJECT_HEADERS "Our most included headers in the precompiled headers" OFF)
set(_tickora_project_headers
  platform/Date.h platform/Value.h platform/Error.h platform/DispatchQueue.h platform/DispatchTimer.h
  platform/DevLog.h platform/Observable.h platform/NotificationCenter.h platform/Paths.h
  platform/FrameClock.h platform/ServiceSlots.h platform/ServiceCensus.h
  platform/data/PersistentDomain.h platform/data/KeyValueStore.h platform/data/UserDefaults.h
  platform/objectstore/Model.h platform/objectstore/ObjectID.h platform/objectstore/Predicate.h
  platform/objectstore/ObjectIDsWithValues.h platform/objectstore/ManagedObject.h
  platform/objectstore/FetchRequest.h platform/objectstore/ManagedObjectContext.h
  platform/objectstore/PersistentContainer.h platform/ui/IndexPath.h platform/audio/AudioOutputUnit.h
  preferences/PickerOption.h preferences/MoreOptionEnumerations.h preferences/OptionEnumerations.h
  preferences/LibraryTabPage.h preferences/RGBAColor.h preferences/Setting.h preferences/PreferenceKeys.h
  preferences/PreferenceStore.h preferences/Preferences.h preferences/AlertItem.h
  store/TickoraManagedObject.h store/Preset.h store/Setlist.h store/SetlistSong.h
  store/TempoAdvanceSong.h store/TempoAdvanceSongSounds.h store/Metronome.h store/PracticeEvent.h
  store/CoreDataManager.h store/LibraryArchiveKeys.h
  notation/UUID.h notation/TimeSignature.h rhythm/tools/PolyRhythmStoredSettings.h
  engine/EngineConstants.h engine/AudioEngine.h engine/StaticLoadedMetronome.h
  ui/helpers/AlertItem.h ui/helpers/DeviceInfo.h app/shell/TickoraPage.h
  main/state/MenuDescription.h main/state/TempoCalculation.h main/state/MainControllerPort.h
  main/state/RemoteDeviceAction.h main/state/AppDataServices.h main/state/MainViewNotifications.h
  main/state/MenusAndPromptsPort.h main/state/AppData.h)
list(TRANSFORM _tickora_project_headers PREPEND ${CMAKE_SOURCE_DIR}/src/)

# How much of Qt a target compiles against ("", "core" or "widgets"): reached
# through its own link libraries and, from there, the usage requirements of each.
# Qt brings its own definitions and -fPIC, so each level has its own header.
function(_tickora_qt_level target out)
  set(seen "")
  set(level "")
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST seen OR NOT TARGET ${lib})
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib STREQUAL "Qt6::Widgets")
      set(level widgets)
      break()
    elseif(lib STREQUAL "Qt6::Core")
      set(level core)
    endif()
    get_target_property(aliased ${lib} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(usage ${lib} INTERFACE_LINK_LIBRARIES)
    if(usage)
      # Libraries a static library only links against give no compile flags.
      list(FILTER usage EXCLUDE REGEX "^\\$<LINK_ONLY:")
      list(APPEND queue ${usage})
    endif()
  endwhile()
  set(${out} ${level} PARENT_SCOPE)
endfunction()

function(_tickora_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _tickora_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The owners of the shared precompiled headers: an empty program or library
# compiled with exactly the options of the targets that reuse its header (the
# tests' from tickora_test_compile_options, the libraries' from the build type;
# both position-independent).
function(_tickora_pch_owner name kind qt)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  set(headers ${_tickora_std_headers})
  if(kind STREQUAL "test")
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${name} ${source})
    tickora_test_compile_options(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock)
    list(PREPEND headers ${_tickora_test_headers})
    if(TICKORA_HAVE_LLD)
      target_link_options(${name} PRIVATE -fuse-ld=lld)
    endif()
  else()
    file(CONFIGURE OUTPUT ${source} CONTENT "namespace tickora_pch {}\n")
    add_library(${name} STATIC ${source})
  endif()
  if(qt STREQUAL "widgets")
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    list(APPEND headers ${_tickora_qt_headers})
  elseif(qt STREQUAL "core")
    target_link_libraries(${name} PRIVATE Qt6::Core)
    list(APPEND headers <QObject> <QString>)
  endif()
  if(TICKORA_PCH_PROJECT_HEADERS)
    list(APPEND headers ${_tickora_project_headers})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  endif()
  # Threads' -pthread defines _REENTRANT, which a reused header must agree on.
  target_compile_options(${name} PRIVATE -pthread)
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# A folder's CMAKE_AUTOMOC reaches every target made there, its test program
# too, though most have nothing for moc. Each such target still paid a moc step
# that scans its files and, for an empty result, a unit of its own that reads
# the precompiled header, and its files could not start compiling before the
# libraries beneath it were built. A target keeps AUTOMOC only when one of the
# files moc would look at (its sources, the headers beside them, headers it
# lists) declares a meta-object or includes moc output.
function(_tickora_drop_idle_automoc targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(needs_moc OFF)
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      get_filename_component(stem ${source} NAME_WLE)
      get_filename_component(folder ${source} DIRECTORY)
      foreach(file IN ITEMS ${source} ${folder}/${stem}.h ${folder}/${stem}.hpp ${folder}/${stem}_p.h)
        if(EXISTS ${file} AND NOT IS_DIRECTORY ${file})
          file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|moc_|\\.moc\"" LIMIT_COUNT 1)
          if(hits)
            set(needs_moc ON)
            break()
          endif()
        endif()
      endforeach()
      if(needs_moc)
        break()
      endif()
    endforeach()
    if(NOT needs_moc)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

# A library compiled as one unit compiles its moc output in that unit too: on
# its own, the moc output of each library was a unit that read the precompiled
# header and the library's headers again, only to add the meta-objects. The
# unit includes the generated list once (it is generated before any of the
# target's files compile, and the unit's dependency file follows it).
function(_tickora_moc_into_unity target)
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(bin ${target} BINARY_DIR)
  set(mocs ${bin}/${target}_autogen/mocs_compilation.cpp)
  set_source_files_properties(${mocs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_CODE_AFTER_INCLUDE
    "#ifndef TICKORA_UNITY_MOCS\n#define TICKORA_UNITY_MOCS\n#include \"${mocs}\"\n#endif")
endfunction()

function(tickora_apply_build_speed)
  _tickora_collect_targets(${CMAKE_SOURCE_DIR}/src targets)
  _tickora_drop_idle_automoc("${targets}")
  if(NOT TICKORA_FAST_BUILD)
    return()
  endif()
  find_package(Qt6 COMPONENTS Widgets QUIET)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld TICKORA_HAVE_LLD)
  set(owners_made "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND TICKORA_HAVE_LLD)
      target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
    get_target_property(test_options ${target} TICKORA_TEST_EXECUTABLE)
    if(test_options)
      set(kind test)
    elseif(type STREQUAL "STATIC_LIBRARY" AND target MATCHES "^tickora_")
      set(kind library)
      if(NOT target IN_LIST TICKORA_NO_UNITY_LIBRARIES)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
          UNITY_BUILD_BATCH_SIZE ${TICKORA_LIBRARY_UNITY_BATCH})
        if(TICKORA_LIBRARY_UNITY_BATCH EQUAL 0)
          _tickora_moc_into_unity(${target})
        endif()
      endif()
    else()
      continue()
    endif()
    if(kind STREQUAL "library" AND TICKORA_HOT_LIBRARY_OPTIMIZATION AND target IN_LIST TICKORA_HOT_LIBRARIES)
      target_compile_options(${target} PRIVATE ${TICKORA_HOT_LIBRARY_OPTIMIZATION})
      set_target_properties(${target} PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
      continue()
    endif()
    get_target_property(own_pch ${target} PRECOMPILE_HEADERS)
    if(own_pch)
      continue()
    endif()
    _tickora_qt_level(${target} qt)
    set(owner tickora_pch_${kind})
    if(qt)
      string(APPEND owner _qt${qt})
    endif()
    if(NOT owner IN_LIST owners_made)
      _tickora_pch_owner(${owner} ${kind} "${qt}")
      list(APPEND owners_made ${owner})
    endif()
    target_compile_options(${target} PRIVATE -pthread)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
  # GCC 12 inlines differently from a precompiled header at -O2, which wakes
  # its false -Warray-bounds on std::string's operator+ in a few library
  # files: those compile on their own, without it. Clang has no such false
  # warnings and compiles them with their library.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${TICKORA_NO_PCH_SOURCES} TARGET_DIRECTORY ${targets}
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set_source_files_properties(${TICKORA_NO_UNITY_SOURCES} TARGET_DIRECTORY ${targets}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
