#!/usr/bin/env bash
# Writes exchange files of legal shape and hostile size into a folder: each is read or refused
# by the importer in time and memory bounded by its size. At full size (divisor 1) they are
# the inputs of the measurements; the replays of ctest hold them divided by 500.
#   fuzz/make_hostile_exchange.sh <folder> [divisor] [multiplier]
set -euo pipefail
folder=${1:?usage: make_hostile_exchange.sh <folder> [divisor] [multiplier]}
divisor=${2:-1}
multiplier=${3:-1}
mkdir -p "$folder"
count() { echo $(($1 * multiplier / divisor)); }
# The fields of a container record after its generator and number, all empty but the type.
container_tail() { printf '"","US","1","1","","Solid","AU","%s","N","","","","","","","","","","","","","", ""' "$1"; }

# Containers without a single field: each would be a candidate of its own.
{
  printf 'Version:5.6\r\nComment:\r\n'
  awk -v n="$(count 2000000)" 'BEGIN { for (i = 0; i < n; i++) print "C\"" }'
} >"$folder/empty-container-records.int"

# Containers of one empty field each: refused at the first, a record of empty fields alone.
{
  printf 'Version:5.6\r\nComment:\r\n'
  awk -v n="$(count 2500000)" 'BEGIN { for (i = 0; i < n; i++) print "C\"\"" }'
} >"$folder/one-field-container-records.int"

# Containers of a generator number alone: nothing is kept of a candidate but where it lies.
{
  printf 'Version:5.6\r\nComment:\r\n'
  awk -v n="$(count 2500000)" 'BEGIN { for (i = 0; i < n; i++) print "C\"\",\"1\"" }'
} >"$folder/generator-number-container-records.int"

# Records of empty fields alone, each of which the program would keep until its parent is
# saved: refused at the first. A manifest's containers, DOT descriptions and Form 542 lines,
# and a container's waste descriptions.
manifest_head() { printf 'Version:5.6\r\nComment:\r\nNONSECURE\r\nM"M-1"\r\n'; }
repeated() { awk -v n="$(count "$1")" -v line="$2" 'BEGIN { for (i = 0; i < n; i++) print line }'; }
{ manifest_head; repeated 100000 'C""'; } >"$folder/manifest-containers-of-empty-fields.mc"
{ manifest_head; repeated 20000 'D""'; } >"$folder/dot-descriptions-of-empty-fields.mc"
{ manifest_head; repeated 80000 'F""'; } >"$folder/form-542-lines-of-empty-fields.mc"
{
  printf 'Version:5.6\r\nComment:\r\nC"","G-1","Acme","A-1",'
  container_tail Drum
  printf '\r\n'
  repeated 200000 'W""'
} >"$folder/waste-descriptions-of-empty-fields.int"

# Thousands of DOT descriptions and Form 542 lines of one manifest, and of manifest
# references (left blank, as a writer may write them) of one line: each is added, and moved to
# its saved key, without a walk over those before it.
{ manifest_head; repeated 20000 'D"LSA"'; } >"$folder/dot-descriptions-of-one-field.mc"
{ manifest_head; repeated 80000 'F"G-1"'; } >"$folder/form-542-lines-of-one-field.mc"
{ manifest_head; printf 'F"G-1"\r\n'; repeated 80000 'L""'; } >"$folder/blank-form-542-references.mc"

# Thousands of containers of one manifest, each of a generator number alone, kept until the
# manifest is saved: each costs a few hundred bytes, not a value for every field it lacks.
{ manifest_head; repeated 100000 'C"","x"'; } >"$folder/manifest-containers-of-one-field.mc"

# Manifests of one number, and manifests each of one container of the same number: taken in as
# view-only (the replay's answer for a "NONSECURE" file), each is a duplicate of all those before
# it and replaces none of them.
{ printf 'Version:5.6\r\nComment:\r\nNONSECURE\r\n'; repeated 10000 'M"M-1"'; } >"$folder/view-only-manifests-of-one-number.mc"
{
  printf 'Version:5.6\r\nComment:\r\nNONSECURE\r\n'
  awk -v n="$(count 10000)" -v container="C\"\",\"G-1\",\"Acme\",\"A-1\",$(container_tail Drum)" \
    'BEGIN { for (i = 0; i < n; i++) printf "M\"M-%d\"\r\n%s\r\n", i, container }'
} >"$folder/view-only-manifests-of-one-container-number.mc"

# One container with thousands of waste descriptions of one field each, kept until the
# container is saved: each costs a few hundred bytes, not a value for every field it lacks.
{
  printf 'Version:5.6\r\nComment:\r\nC"","G-1","Acme","A-1",'
  container_tail Drum
  printf '\r\n'
  repeated 200000 'W"x"'
} >"$folder/waste-descriptions-of-one-field.int"

# One DOT description whose text runs over millions of empty lines.
{
  printf 'Version:5.6\r\nComment:\r\nNONSECURE\r\nM"M-1"\r\nD"LSA'
  awk -v n="$(count 12000000)" 'BEGIN { for (i = 0; i < n; i++) printf "\r\n" }'
  printf '","","","","","","","","","", "1"\r\n'
} >"$folder/dot-description-over-empty-lines.mc"

# One container with thousands of waste descriptions and as many nuclides naming none of them.
records=$(count 28000)
{
  printf 'Version:5.6\r\nComment:\r\nC"","G-1","Acme","A-1",'
  container_tail Drum
  printf '\r\n'
  awk -v n="$records" 'BEGIN {
    for (i = 1; i <= n; i++) printf "W\"\",\"\",\"%d\",\"\",\"\",\"\",\"1\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n", i
    for (i = 1; i <= n; i++) printf "N\"Co-60\",\"N\",\"1\",\"\",\"N\",\"\",\"\",\"%d\"\r\n", n + i
  }'
} >"$folder/nuclides-naming-no-waste-description.int"

# One container with thousands of waste descriptions of three new waste codes each.
{
  printf 'Version:5.6\r\nComment:\r\nC"","G-1","Acme","A-1",'
  container_tail Drum
  printf '\r\n'
  awk -v n="$(count 2500)" 'BEGIN {
    for (i = 1; i <= n; i++) printf "W\"\",\"\",\"%d\",\"Waste %d a\",\"Waste %d b\",\"Waste %d c\",\"1\",\"1\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n", i, i, i, i
  }'
} >"$folder/many-new-waste-codes.int"

# Thousands of containers, each of a new container type and new site codes.
{
  printf 'Version:5.6\r\nComment:\r\n'
  awk -v n="$(count 5000)" 'BEGIN {
    for (i = 1; i <= n; i++) {
      printf "C\"\",\"G-1\",\"Acme\",\"A-%d\",\"\",\"US\",\"1\",\"1\",\"\",\"Solid\",\"AU\",\"Type %d\",\"N\",\"\",\"\",\"\",\"\",\"\"", i, i
      printf ",\"E-%d\",\"B-%d\",\"G1-%d\",\"G2-%d\",\"A1-%d\",\"A2-%d\",\"R1-%d\",\"R2-%d\", \"\"\r\n", i, i, i, i, i, i, i, i
    }
  }'
} >"$folder/many-new-container-types.int"

# Lines printed in the format given, line end included, each with its ordinal.
numbered() { awk -v n="$(count "$1")" -v format="$2" 'BEGIN { for (i = 0; i < n; i++) printf format, i }'; }

# Short container records whose lines end in CR alone, and lines ended by CR alone before one LF
# far ahead: each line's end is found in one pass over it, whichever of CR and LF comes first.
{ printf 'Version:5.6\r\nComment:\r\n'; numbered 50000 'C"","1","","%d"\r'; } >"$folder/container-records-ended-by-cr.int"
{
  printf 'Version:5.6\r\nComment:\r\nC"","1","","1"\r'
  numbered 348000 'lines-longer-than-16-bytes\r'
  printf '\n'
} >"$folder/lines-ended-by-cr-before-one-lf.int"

# The shortest container and manifest records, each a row of the import window and a record
# saved: past the most an export of their size holds, the file is refused before anything is
# listed.
{ printf 'Version:5.6\r\nComment:\r\n'; numbered 100000 'C"","1","","%d"\r\n'; } >"$folder/shortest-container-records.int"
{ printf 'Version:5.6\r\nComment:\r\nNONSECURE\r\n'; numbered 100000 'M"%d"\r\n'; } >"$folder/shortest-manifest-records.mc"

# Container and manifest records of the fewest bytes a writer writes for one (every field of
# the column map, empty but the number): the manifests, as many as the file's size lets it hold,
# each saved in time that stays within the file's bound; the containers, whose saves cost more
# than their bytes pay for, past what the file's size pays for and refused as it is read.
empty_fields() { awk -v n="$1" 'BEGIN { for (k = 0; k < n; k++) printf ",\"\"" }'; }
{ printf 'Version:5.6\r\nComment:\r\n'; numbered 75000 "C\"\",\"1\",\"\",\"%d\"$(empty_fields 23)\r\n"; } >"$folder/container-records-of-a-writers-length.int"
{ printf 'Version:5.6\r\nComment:\r\nNONSECURE\r\n'; numbered 75000 "M\"%d\"$(empty_fields 63)\r\n"; } >"$folder/manifest-records-of-a-writers-length.mc"

# Containers that take a duplicate's road: the same container many times, alone and with a waste
# description and a nuclide of it, each from the second on replacing the one before in place; and
# manifests of one number, each with containers and a DOT description, Form 542 line and
# reference: a manifest record on line 2 makes them editable whatever the replay answers, so each
# from the second on replaces the one before.
waste_description="W\"\",\"\",\"1\"$(empty_fields 20)"
nuclide="N\"x\"$(empty_fields 6),\"1\""
container="C\"\",\"1\",\"\",\"1\"$(empty_fields 23)"
# A line no record starts brings each container or manifest with its children to what they are
# charged, so that the file holds as many as its size pays for.
padding() { awk -v n="$1" 'BEGIN { for (k = 0; k < n; k++) printf "x" }'; }
{
  printf 'Version:5.6\r\nComment:\r\n'
  awk -v n="$(count 50000)" -v c="$container" 'BEGIN { for (i = 0; i < n; i++) printf "%s\r\n", c }'
} >"$folder/one-container-many-times.int"
{
  printf 'Version:5.6\r\nComment:\r\n'
  awk -v n="$(count 25000)" -v c="$container" -v w="$waste_description" -v nu="$nuclide" -v x="$(padding 48)" \
    'BEGIN { for (i = 0; i < n; i++) printf "%s\r\n%s\r\n%s\r\n%s\r\n", c, w, nu, x }'
} >"$folder/one-container-with-children-many-times.int"
{
  printf 'Version:5.6\r\nM"1"\r\nNONSECURE\r\n'
  awk -v n="$(count 5000)" -v c="$container" -v m="M\"1\"$(empty_fields 64)" -v d="D\"x\"$(empty_fields 10)" \
    -v f="F\"1\"$(empty_fields 7)" -v x="$(padding 311)" \
    'BEGIN { for (i = 0; i < n; i++) printf "%s\r\n%s\r\n%s\r\n%s\r\n%s\r\nL\"\",\"\"\r\n%s\r\n", m, c, d, c, f, x }'
} >"$folder/one-manifest-with-children-many-times.mc"
