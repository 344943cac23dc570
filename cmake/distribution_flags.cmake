# The Debian distribution's build flags, as dpkg-buildflags gives them: the
# stack protector, fortified C library calls, format checks and read-only
# relocations. They come before the build type's own flags, so a Debug build
# keeps -O0 (and drops the fortification, which needs optimisation). Off in
# the sanitized and fuzz builds, which bring their own instrumentation.
#
# In every build the paths of the source and build trees are mapped to "." in
# what is compiled, so a package built in another directory has the same bytes.
option(QUILLERY_DISTRIBUTION_FLAGS "Build with the flags of dpkg-buildflags (hardening)" ON)
find_program(QUILLERY_DPKG_BUILDFLAGS dpkg-buildflags)
set(QUILLERY_HARDENED OFF)  # whether the flags are used, for the package's tests

# quillery_buildflag(VARIABLE NAME): dpkg-buildflags --get NAME, as run in
# the source tree (its file-prefix map then names that tree).
function(quillery_buildflag variable name)
  execute_process(COMMAND ${QUILLERY_DPKG_BUILDFLAGS} --get ${name}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

if(QUILLERY_DISTRIBUTION_FLAGS AND NOT QUILLERY_SANITIZE AND NOT QUILLERY_FUZZ)
  if(QUILLERY_DPKG_BUILDFLAGS)
    quillery_buildflag(cppflags CPPFLAGS)
    quillery_buildflag(cxxflags CXXFLAGS)
    quillery_buildflag(ldflags LDFLAGS)
    set(CMAKE_CXX_FLAGS "${cppflags} ${cxxflags} ${CMAKE_CXX_FLAGS}")
    set(CMAKE_EXE_LINKER_FLAGS "${ldflags} ${CMAKE_EXE_LINKER_FLAGS}")
    if(cppflags MATCHES "_FORTIFY_SOURCE")
      string(APPEND CMAKE_CXX_FLAGS_DEBUG " -U_FORTIFY_SOURCE")
    endif()
    set(QUILLERY_HARDENED ON)
    message(STATUS "Distribution flags: ${cppflags} ${cxxflags} ${ldflags}")
  else()
    message(STATUS "No dpkg-buildflags: built without the distribution's flags")
  endif()
endif()
# The build tree's map comes last, so it is tried first when the build tree
# lies inside the source tree.
string(APPEND CMAKE_CXX_FLAGS
  " -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
