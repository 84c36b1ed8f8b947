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
  foreach(part RANGE 1 ${whole_parts})
    list(APPEND parts ${parts_folder}/whole)
  endforeach()
  list(APPEND parts ${parts_folder}/rest ${parts_folder}/tail)
  execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${parts} OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${parts_folder})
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
else()
  message(FATAL_ERROR "No large reproducer is named ${NAME}")
endif()
