# What cmake --install puts under the prefix, in the two parts that become
# the two Debian packages (cmake/packages.cmake): the component "programs"
# (the programs, their man pages and completion, the documents) and
# "library" (the library, its header, a CMake package and a pkg-config
# file). The files only a Debian package has (its changelog, its lintian
# overrides, the copyright of the library's package) are in the components
# "programs_debian" and "library_debian", which a plain install leaves out.

# Man pages and the Debian changelog are installed compressed, as man and
# Debian look for them; -n keeps the name and time out of the gzip header,
# so that the same sources give the same bytes.
find_program(YVTS_GZIP gzip REQUIRED)
function(yv_gzip source output)
  cmake_path(REMOVE_EXTENSION output LAST_ONLY OUTPUT_VARIABLE plain)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
                     COMMAND ${YVTS_GZIP} -9nf ${plain}
                     DEPENDS ${source} VERBATIM)
endfunction()
set(yvts_gzipped "")
foreach(page yvts glyphchart)
  yv_gzip(${PROJECT_SOURCE_DIR}/man/${page}.1 ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
  list(APPEND yvts_gzipped ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
endforeach()
yv_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
list(APPEND yvts_gzipped ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_target(yv_gzipped ALL DEPENDS ${yvts_gzipped})

install(TARGETS yvts glyphchart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(FILES ${PROJECT_BINARY_DIR}/man/yvts.1.gz ${PROJECT_BINARY_DIR}/man/glyphchart.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
# One completion file for both programs; bash-completion loads it by the
# name of the command.
set(YVTS_COMPLETIONS_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES completions/yvts DESTINATION ${YVTS_COMPLETIONS_DIR} COMPONENT programs)
install(FILES completions/yvts DESTINATION ${YVTS_COMPLETIONS_DIR} RENAME glyphchart
        COMPONENT programs)
# The README with the documents it links to, where its links find them.
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT programs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programs_debian EXCLUDE_FROM_ALL)
install(FILES packaging/lintian/yvts DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        COMPONENT programs_debian EXCLUDE_FROM_ALL)

# The library, its header, a CMake package (find_package(yvts CONFIG),
# target yvts::yvts) and a pkg-config file; all of them relocatable.
include(CMakePackageConfigHelpers)
set(yvts_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/yvts)
write_basic_package_version_file(yvts-config-version.cmake COMPATIBILITY SameMajorVersion)
configure_package_config_file(cmake/yvts-config.cmake.in yvts-config.cmake
                              INSTALL_DESTINATION ${yvts_cmake_dir})
install(TARGETS yvts_library EXPORT yvts-targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library)
install(FILES include/yvts/yvts.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/yvts COMPONENT library)
install(EXPORT yvts-targets NAMESPACE yvts:: DESTINATION ${yvts_cmake_dir} COMPONENT library)
install(FILES ${PROJECT_BINARY_DIR}/yvts-config.cmake ${PROJECT_BINARY_DIR}/yvts-config-version.cmake
        DESTINATION ${yvts_cmake_dir} COMPONENT library)
set(yvts_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH yvts_pc_prefix ${CMAKE_INSTALL_PREFIX}/${yvts_pc_dir} ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" yvts_pc_prefix "${yvts_pc_prefix}")
set(yvts_pc_libs "")
if(YVTS_SANITIZE)
  set(yvts_pc_libs " -fsanitize=${YVTS_SANITIZE}")
endif()
configure_file(cmake/yvts.pc.in yvts.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/yvts.pc DESTINATION ${yvts_pc_dir} COMPONENT library)

# An install that strips (cpack's, or cmake --install --strip) strips as
# Debian's dh_strip does: strip alone leaves the compiler's notes in the
# programs; from the library go its debugging symbols, the notes and GCC's
# link-time form, which only the very GCC that wrote it reads (the machine
# code beside it serves every compiler).
if(CMAKE_STRIP)
  set(yvts_strip_code [[
if(CMAKE_INSTALL_DO_STRIP)
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  foreach(program "@CMAKE_INSTALL_BINDIR@/$<TARGET_FILE_NAME:yvts>"
                  "@CMAKE_INSTALL_BINDIR@/$<TARGET_FILE_NAME:glyphchart>")
    execute_process(COMMAND "@CMAKE_STRIP@" --remove-section=.comment --remove-section=.note
                            "${root}/${program}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
]])
  string(CONFIGURE "${yvts_strip_code}" yvts_strip_code @ONLY)
  install(CODE "${yvts_strip_code}" COMPONENT programs)
  set(yvts_strip_code [[
if(CMAKE_INSTALL_DO_STRIP)
  set(library "@CMAKE_INSTALL_LIBDIR@/$<TARGET_FILE_NAME:yvts_library>")
  execute_process(COMMAND "@CMAKE_STRIP@" --strip-debug --remove-section=.comment
                          --remove-section=.note --remove-section=.gnu.lto_*
                          --remove-section=.gnu.debuglto_* -N __gnu_lto_slim -N __gnu_lto_v1
                          --enable-deterministic-archives
                          "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${library}"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
]])
  string(CONFIGURE "${yvts_strip_code}" yvts_strip_code @ONLY)
  install(CODE "${yvts_strip_code}" COMPONENT library)
endif()
# The library's package has a documents folder of its own, as Debian asks
# of every package.
set(yvts_library_docdir ${CMAKE_INSTALL_DATADIR}/doc/libyvts-dev)
install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${yvts_library_docdir} COMPONENT library_debian EXCLUDE_FROM_ALL)
install(FILES packaging/lintian/libyvts-dev DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        COMPONENT library_debian EXCLUDE_FROM_ALL)
