# Writes a reproducer too large to keep in the repository: NAME (<target>/<file>) says which,
# OUTPUT where. Each is a head, a text repeated many times and a tail.
cmake_minimum_required(VERSION 3.25)

# Puts the file together from small parts with `cmake -E cat`: a text of the whole size passed
# through CMake's own commands would take minutes.
function(write_repeated head unit count tail)
  set(parts_folder ${OUTPUT}.parts)
  set(units_per_part 1048576)
  math(EXPR whole_parts "${count} / ${units_per_part}")
  math(EXPR rest_units "${count} % ${units_per_part}")
  string(REPEAT "${unit}" ${units_per_part} whole_text)
  string(REPEAT "${unit}" ${rest_units} rest_text)
  file(WRITE ${parts_folder}/head "${head}")
  file(WRITE ${parts_folder}/whole "${whole_text}")
  file(WRITE ${parts_folder}/rest "${rest_text}")
  file(WRITE ${parts_folder}/tail "${tail}")
  set(parts ${parts_folder}/head)
  # RANGE 1 0 would still count 1 and 0.
  if(whole_parts GREATER 0)
    foreach(part RANGE 1 ${whole_parts})
      list(APPEND parts ${parts_folder}/whole)
    endforeach()
  endif()
  list(APPEND parts ${parts_folder}/rest ${parts_folder}/tail)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${parts_folder})
endfunction()

# Writes the bytes that the hex digits of the further arguments name, two a byte: a CMake text
# cannot hold a NUL byte.
function(write_bytes file)
  string(JOIN "" hex ${ARGN})
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  execute_process(COMMAND printf "${escaped}" OUTPUT_FILE ${file} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# A settings file of 16 MiB, the most the reader takes: the head and the line repeated.
function(write_settings_of_16_MiB head line)
  string(LENGTH "${head}" head_length)
  string(LENGTH "${line}" line_length)
  math(EXPR count "(16 * 1024 * 1024 - ${head_length}) / ${line_length}")
  write_repeated("${head}" "${line}" ${count} "")
endfunction()

if(NAME STREQUAL "decay/nuclide-line-of-80-million-commas.vsd")
  # A legal nuclide line whose further fields, never read, were each made a value.
  write_repeated("Decayed\r\n***\r\nH,01/15/2026,x,C-1,1\r\nCo-60,0.5,A" "," 80000000 "\r\n***\r\n")
elseif(NAME STREQUAL "ini/settings-of-16-MiB-and-a-byte.ini")
  # One byte above what the reader takes: its refusal must not stop the target.
  set(head "[General Defaults]\r\nStdUSActUnit=Ci\r\n;")
  string(LENGTH "${head}" head_length)
  math(EXPR padding "16 * 1024 * 1024 + 1 - ${head_length}")
  write_repeated("${head}" "x" ${padding} "")
elseif(NAME STREQUAL "decay/ten-million-one-character-lines.vsd")
  write_repeated("Decayed\r\n***\r\n" "x\n" 10000000 "")
elseif(NAME STREQUAL "decay/ten-million-empty-lines.vsd")
  write_repeated("Decayed\r\n***\r\n" "\r\n" 10000000 "")
elseif(NAME STREQUAL "decay/block-of-half-a-million-short-nuclide-lines.vsd")
  # Every line of a block is held until its end line: each was once a record of its own.
  write_repeated("Decayed\r\n***\r\nH,06/30/2027,x,C-1,1\r\n" "H-3,1,A\n" 500000 "***\r\n")
elseif(NAME STREQUAL "ini/settings-of-16-MiB-of-section-lines.ini")
  write_settings_of_16_MiB("" "[a]\r\n")
elseif(NAME STREQUAL "ini/settings-of-16-MiB-of-empty-lines.ini")
  # In the section whose keys the preferences look up most.
  write_settings_of_16_MiB("[General Defaults]\r\n" "\r\n")
elseif(NAME STREQUAL "ini/settings-of-16-MiB-of-empty-keys.ini")
  write_settings_of_16_MiB("[General Defaults]\r\n" "a=\r\n")
elseif(NAME STREQUAL "dbf/2000-records-naming-one-memo-block-of-2-MiB.bin")
  # The target's input: a FoxPro table, "\0MEMO\0" and the memo file. The table (version 0xF5,
  # code page 0x03) holds 2,000 records of one memo field NOTE, 10 wide, each naming block 8.
  # The memo file's blocks are 64 bytes, so block 8 follows its 512-byte header; its text is
  # 2 MiB long.
  string(REPEAT "00" 17 reserved)
  string(REPEAT "00" 15 descriptor_rest)
  string(REPEAT "2020202020202020202038" 2000 records)
  string(REPEAT "00" 504 memo_header_rest)
  write_bytes(${OUTPUT}.head
    "f57e010fd00700004100" "0b00${reserved}030000"
    "4e4f5445000000000000004d010000000a${descriptor_rest}0d${records}"
    "004d454d4f00"
    "0000000900000040${memo_header_rest}0000000100200000")
  write_repeated("" "x" 2097152 "")
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${OUTPUT}.head ${OUTPUT} OUTPUT_FILE ${OUTPUT}.whole COMMAND_ERROR_IS_FATAL ANY)
  file(RENAME ${OUTPUT}.whole ${OUTPUT})
  file(REMOVE ${OUTPUT}.head)
elseif(NAME STREQUAL "rtf/50000-line-breaks-at-font-size-1.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\fs1 " "\\line " 50000 "}")
elseif(NAME STREQUAL "rtf/font-name-of-50000-characters-on-16600-words.rtf")
  string(REPEAT "A" 50000 font_name)
  write_repeated("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 ${font_name};}}\\f0 " "ab " 16600 "}")
elseif(NAME STREQUAL "rtf/one-word-of-512-KB.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 " "abcdefghij" 52428 "}")
elseif(NAME STREQUAL "rtf/one-word-of-2-MB-at-half-a-point.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\fs1 " "abcdefghij" 209715 "}")
elseif(NAME STREQUAL "rtf/one-table-row-of-100000-cells.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\trowd\\cellx1000\\pard\\intbl " "abcdef\\cell " 100000 "\\row}")
elseif(NAME STREQUAL "rtf/80000-nested-table-cells.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\pard\\intbl\\itap2 " "abcd\\nestcell " 80000 "}")
elseif(NAME STREQUAL "rtf/unicode-fallback-of-2147483647-characters.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\uc2147483647 " "\\u97 b c " 250000 "}")
elseif(NAME STREQUAL "rtf/8-MB-of-words-at-half-a-point.rtf")
  # Small type: 200 pages at half a point hold megabytes, all of which were laid out.
  write_repeated("{\\rtf1\\ansi\\deff0 \\fs1 " "word " 1677720 "}")
elseif(NAME STREQUAL "rtf/15-MB-of-tabs-at-half-a-point.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\fs1 " "\\tab " 3145720 "}")
elseif(NAME STREQUAL "rtf/8-MB-of-one-letter-words-with-bold-toggled-between.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 " "\\b a \\b0 b " 762600 "}")
elseif(NAME STREQUAL "rtf/9-MB-of-words-each-after-a-change-of-size.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 " "\\fs1 a \\fs2 b " 674000 "}")
elseif(NAME STREQUAL "rtf/149998-lone-low-surrogates-at-20-points.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 \\fs40 " "\\u-9216?" 149998 "}")
elseif(NAME STREQUAL "rtf/150000-lone-low-surrogates-and-marks-alternating.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 " "\\u-9216?\\u769?" 75000 "}")
elseif(NAME STREQUAL "rtf/a-letter-and-149999-combining-marks.rtf")
  write_repeated("{\\rtf1\\ansi\\deff0 a" "\\u769?" 149999 "}")
elseif(NAME MATCHES "^exchange(_read)?/container-records-ended-by-cr-of-9-MB.int$")
  # Lines ended by CR alone: each line's end was once looked for as far as an LF 8 MiB ahead.
  write_repeated("Version:5.6\r\nComment:\r\n" "C\"\",\"1\",\"\",\"100000\"\r" 470000 "")
elseif(NAME MATCHES "^exchange(_read)?/lines-ended-by-cr-of-9-MB-before-one-lf.int$")
  write_repeated("Version:5.6\r\nComment:\r\nC\"\",\"1\",\"\",\"1\"\r" "lines-longer-than-16-bytes\r" 348000 "\n")
elseif(NAME MATCHES "^exchange(_read)?/150001-shortest-container-records.int$")
  # More containers or manifests than any export holds, and than an export of their size holds:
  # refused before anything is listed.
  write_repeated("Version:5.6\r\nComment:\r\n" "C\"\",\"1\",\"\",\"1\"\r\n" 150001 "")
elseif(NAME MATCHES "^exchange(_read)?/150001-shortest-manifest-records.mc$")
  write_repeated("Version:5.6\r\nComment:\r\nNONSECURE\r\n" "M\"1\"\r\n" 150001 "")
else()
  message(FATAL_ERROR "No large reproducer is named ${NAME}")
endif()
