# Sources generated at build time from data the system ships.

# Unicode's case data (Debian package unicode-data); set these to use another copy.
find_file(VELISTO_UNICODE_DATA UnicodeData.txt PATHS /usr/share/unicode
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(VELISTO_SPECIAL_CASING SpecialCasing.txt PATHS /usr/share/unicode
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(velisto_upper_case_table "${CMAKE_CURRENT_BINARY_DIR}/generated/app/core/text/upper_case_table.inc")
set(velisto_upper_case_script "${PROJECT_SOURCE_DIR}/tools/generate_upper_case.cmake")
add_custom_command(
  OUTPUT "${velisto_upper_case_table}"
  COMMAND "${CMAKE_COMMAND}" "-DUNICODE_DATA=${VELISTO_UNICODE_DATA}"
          "-DSPECIAL_CASING=${VELISTO_SPECIAL_CASING}" "-DOUTPUT=${velisto_upper_case_table}"
          -P "${velisto_upper_case_script}"
  DEPENDS "${velisto_upper_case_script}" "${VELISTO_UNICODE_DATA}" "${VELISTO_SPECIAL_CASING}"
  COMMENT "Generating the upper-case table"
  VERBATIM)
target_sources(velisto_app_core PRIVATE "${velisto_upper_case_table}")
