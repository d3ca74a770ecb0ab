# The release and package builds are hardened as Debian builds its packages:
# the compiler and linker flags dpkg-buildflags gives with every hardening
# feature on (stack protector, _FORTIFY_SOURCE, full RELRO with BIND_NOW),
# and position independent executables. Optimisation and debug information
# stay those of the build type, so that only the hardening differs from an
# unhardened build of the same type. Debug and sanitizer builds stay as they
# are: _FORTIFY_SOURCE needs optimisation, and the sanitizers bring their own
# checks.
option(INSCRIBED_HARDEN "Build release types with the hardening flags of dpkg-buildflags" ON)

set(inscribed_hardened_types Release RelWithDebInfo MinSizeRel)
if(NOT INSCRIBED_HARDEN OR INSCRIBED_SANITIZE OR NOT CMAKE_BUILD_TYPE IN_LIST inscribed_hardened_types)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "dpkg-buildflags (Debian package dpkg-dev) is needed for a hardened build; "
                      "-DINSCRIBED_HARDEN=OFF builds without it")
endif()

# One flag variable of dpkg-buildflags as a list, without -O and -g.
function(inscribed_buildflags name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

inscribed_buildflags(CPPFLAGS hardening_cppflags)
inscribed_buildflags(CXXFLAGS hardening_cxxflags)
inscribed_buildflags(LDFLAGS hardening_ldflags)
# Later releases of dpkg-buildflags add stack clash protection where the
# compiler has it. They add control flow protection (-fcf-protection) too,
# but a program is only marked as protected when every object linked into it
# is, and Debian 12's C library start files are not, so it is left out.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-fstack-clash-protection have_stack_clash_protection)
if(have_stack_clash_protection AND NOT "-fstack-clash-protection" IN_LIST hardening_cxxflags)
  list(APPEND hardening_cxxflags -fstack-clash-protection)
endif()
add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
add_link_options(${hardening_ldflags})

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

string(JOIN " " hardening ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags})
message(STATUS "Hardened with: ${hardening}, position independent executables")
