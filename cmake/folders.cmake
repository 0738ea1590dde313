# How a folder of src/ becomes libraries. Sources are found by looking, so adding a file needs no edit here.

set(standard_headers
    <algorithm> <array> <chrono> <compare> <cstdint> <functional> <map> <memory> <optional> <ranges> <set> <span>
    <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility> <variant> <vector>)
set(core_headers ${standard_headers}
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QString> <QStringList>)
set(widget_headers ${core_headers}
    <QApplication> <QBoxLayout> <QCheckBox> <QColor> <QComboBox> <QDialog> <QGridLayout> <QIcon> <QImage> <QKeyEvent>
    <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QTimer> <QToolButton>)

# A precompiled header costs about 15 s and 300 MB, so there are just two and every target reuses one of them.
function(precompiled_header kind)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    add_library(${kind}_base INTERFACE)
    target_include_directories(${kind}_base INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${kind}_base INTERFACE ${arg_LINKS})

    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/${kind}_pch.cpp" CONTENT "")
    add_library(${kind}_pch OBJECT "${PROJECT_BINARY_DIR}/${kind}_pch.cpp")
    target_link_libraries(${kind}_pch PRIVATE ${kind}_base)
    target_precompile_headers(${kind}_pch PRIVATE ${arg_HEADERS})
endfunction()

precompiled_header(core HEADERS ${core_headers} LINKS Qt6::Core)
precompiled_header(widgets HEADERS ${widget_headers} LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Svg)

# borvantis_library(NAME core|widgets [SOURCES ...] [LINKS ...]). Without sources it only passes its links on.
function(borvantis_library name kind)
    cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
    if(arg_SOURCES)
        add_library(${name} STATIC ${arg_SOURCES})
        target_link_libraries(${name} PUBLIC ${kind}_base ${arg_LINKS})
        target_precompile_headers(${name} REUSE_FROM ${kind}_pch)
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${kind}_base ${arg_LINKS})
    endif()
endfunction()

# borvantis_program(NAME core|widgets SOURCES ... [LINKS ...])
function(borvantis_program name kind)
    cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${kind}_base ${arg_LINKS})
    target_precompile_headers(${name} REUSE_FROM ${kind}_pch)
endfunction()

# Every source under a folder but the entry points of programs, whose names end in "main.cpp".
function(sources_under folder result)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${folder}/*.cpp")
    list(FILTER found EXCLUDE REGEX "main\\.cpp$")
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# borvantis_folder(PATH [WIDGETS] [LINKS ...]) makes two libraries, each of which may use those of the folders
# declared before it: NAME_core, built without Qt Widgets, and NAME_ui, of the rooms forms/ and layouts/.
# With WIDGETS the whole folder goes into NAME_ui.
function(borvantis_folder path)
    cmake_parse_arguments(arg "WIDGETS" "" "LINKS" ${ARGN})
    cmake_path(GET path FILENAME name)
    sources_under(${path} core_sources)
    set(ui_sources ${core_sources})
    if(arg_WIDGETS)
        set(core_sources "")
    else()
        list(FILTER core_sources EXCLUDE REGEX "^${path}/(forms|layouts)/")
        list(FILTER ui_sources INCLUDE REGEX "^${path}/(forms|layouts)/")
    endif()

    get_property(earlier GLOBAL PROPERTY last_folder)
    if(earlier)
        set(earlier_core ${earlier}_core)
        set(earlier_ui ${earlier}_ui)
    endif()
    borvantis_library(${name}_core core SOURCES ${core_sources} LINKS ${earlier_core} ${arg_LINKS})
    borvantis_library(${name}_ui widgets SOURCES ${ui_sources} LINKS ${name}_core ${earlier_ui})

    set_property(GLOBAL PROPERTY last_folder ${name})
    set_property(GLOBAL APPEND PROPERTY source_folders ${path})
endfunction()
