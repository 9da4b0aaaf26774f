# Runs clang-format in dry-run mode over the tracked sources; any difference fails.
execute_process(COMMAND git -C ${TOP} ls-files -- *.cpp *.h
  OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  file(GLOB_RECURSE files RELATIVE ${TOP} ${TOP}/*.cpp ${TOP}/*.h)
  list(FILTER files EXCLUDE REGEX "^build")
else()
  string(REPLACE "\n" ";" files "${files}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
  WORKING_DIRECTORY ${TOP} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format finds files out of style; run: git ls-files '*.cpp' '*.h' | xargs clang-format -i")
endif()
