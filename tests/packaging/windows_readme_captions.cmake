# Checks the Windows zip's README.txt against the window it describes:
#   - every text it quotes, in «…» or "…", is a whole caption or text of the
#     window (a string literal in window/**/*.cpp, or a run text the window
#     shows, texts/run_texts.h), apart from the few names below that are
#     not the window's;
#   - it quotes every page and every push button of the window;
#   - it no longer says that the window makes one conversion per start.
#
#   cmake -DREADME=packaging/windows/README.txt.in -DSOURCE_DIR=. -P windows_readme_captions.cmake

cmake_minimum_required(VERSION 3.21)

# Quoted names that are not the window's: the installer's Start-menu shortcut
# and Windows' own menu and settings.
set(not_the_window "UnitBatch" "Пуск" "Параметры" "Приложения")

set(stale_claims "Одно преобразование за запуск" "One conversion per start")

file(READ "${README}" readme)
# A quotation may go on over a line break.
string(REGEX REPLACE "\n[ \t]*" " " readme "${readme}")

file(GLOB_RECURSE window_sources "${SOURCE_DIR}/window/*.cpp")
set(sources "")
foreach(file IN LISTS window_sources ITEMS "${SOURCE_DIR}/texts/run_texts.h")
    file(READ "${file}" text)
    string(APPEND sources "${text}\n")
endforeach()
# Adjacent string literals are one text: "ab" "cd" is "abcd".
string(REGEX REPLACE "\"[ \t\r\n]+\"" "" sources "${sources}")

set(failures "")

# The quoted texts. « and » are two bytes each in UTF-8, and the second byte
# of » is also that of a Cyrillic letter, so both become control bytes first.
string(ASCII 1 open)
string(ASCII 2 close)
string(REPLACE "«" "${open}" marked "${readme}")
string(REPLACE "»" "${close}" marked "${marked}")
string(REGEX MATCHALL "${open}[^${open}${close}]*${close}" guillemets "${marked}")
string(REGEX MATCHALL "\"[^\"]*\"" double_quotes "${readme}")
set(quoted "")
foreach(quote IN LISTS guillemets double_quotes)
    string(REGEX REPLACE "^.(.*).$" "\\1" inner "${quote}")
    list(APPEND quoted "${inner}")
endforeach()
list(REMOVE_DUPLICATES quoted)
if(NOT quoted)
    list(APPEND failures "no quoted text found in ${README}")
endif()

foreach(text IN LISTS quoted)
    if(text IN_LIST not_the_window)
        continue()
    endif()
    string(FIND "${sources}" "\"${text}\"" at)
    if(at EQUAL -1)
        list(APPEND failures "quotes \"${text}\", which is no caption or text of the window")
    endif()
endforeach()

# The window's pages and push buttons, each of which README.txt names: the
# pages' tab texts, and the captions the window fits into its buttons.
set(pages "")
set(buttons "")
foreach(file IN LISTS window_sources)
    file(READ "${file}" text)
    string(REGEX MATCHALL "setTabText\\([^;]+,[ \n]*tr\\(\"[^\"]*\"\\)\\)" found "${text}")
    list(APPEND pages ${found})
    string(REGEX MATCHALL "FitText\\([A-Za-z]*[Bb]utton_,[ \n]*tr\\(\"[^\"]*\"\\)\\)" found "${text}")
    list(APPEND buttons ${found})
endforeach()
if(NOT pages OR NOT buttons)
    list(APPEND failures "found no page or no button in window/**/*.cpp: the patterns here need updating")
endif()
foreach(call IN LISTS pages buttons)
    string(REGEX REPLACE ".*tr\\(\"([^\"]*)\"\\)\\)$" "\\1" caption "${call}")
    # "Остановить" is the start button's while a run goes.
    if(NOT caption IN_LIST quoted AND NOT caption STREQUAL "Остановить")
        list(APPEND failures "does not name \"${caption}\" of the window")
    endif()
endforeach()

foreach(claim IN LISTS stale_claims)
    string(FIND "${readme}" "${claim}" at)
    if(NOT at EQUAL -1)
        list(APPEND failures "still says \"${claim}\": the window makes any number of conversions")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " message)
    message(FATAL_ERROR "${README}:\n  ${message}")
endif()
list(LENGTH quoted checked)
message(STATUS "README.txt.in: ${checked} quoted texts checked against the window")
