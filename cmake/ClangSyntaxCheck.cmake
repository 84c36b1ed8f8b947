# Writes a ninja file that passes every source of a clang build folder's compile_commands.json
# through clang's front end alone (-fsyntax-only): every target's code is parsed and checked as
# clang compiles it, at a fraction of the cost of a build, with nothing written but a stamp.
#   cmake -DBUILD=<folder> -P cmake/ClangSyntaxCheck.cmake && ninja -f <folder>/syntax-check.ninja
# The precompiled headers, and the sources that the build itself generates, are made by the
# build folder's own ninja first.
# The stamps know nothing of the headers a source includes: every run checks every source anew.
file(REMOVE_RECURSE ${BUILD}/syntax-check)
file(READ ${BUILD}/compile_commands.json commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(rules "builddir = ${BUILD}/syntax-check\nrule check\n  command = cd $directory && $compile -fsyntax-only && touch $out\n  description = Checking $in\n")
foreach(i RANGE ${last})
  string(JSON source GET "${commands}" ${i} file)
  string(JSON directory GET "${commands}" ${i} directory)
  string(JSON command GET "${commands}" ${i} command)
  # A precompiled header is made by the build, not checked.
  if(source MATCHES "/cmake_pch\\.hxx\\.cxx$")
    continue()
  endif()
  # No object is written: the output option goes, and ninja's own $ is escaped.
  string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
  string(REPLACE "$" "$$" command "${command}")
  string(REPLACE "$" "$$" escaped_source "${source}")
  string(REPLACE ":" "$:" escaped_source "${escaped_source}")
  string(REPLACE " " "$ " escaped_source "${escaped_source}")
  string(APPEND rules "build $builddir/${i}.stamp: check ${escaped_source}\n  directory = ${directory}\n  compile = ${command}\n")
endforeach()
file(WRITE ${BUILD}/syntax-check.ninja "${rules}")
