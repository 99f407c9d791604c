#!/bin/sh
# Msl.sh SOURCE
# Builds a solver from its Fortran source with gfortran. Lotmara's "Msl ind.For or Ruvu.For"
# command starts this script with the source file name that the user typed.
# The program is written beside the source and named after it, with ".exe" in place of the
# source's extension: ind.For gives ind.exe, Ruvu.For gives Ruvu.exe.

# In a terminal window, keep the messages on the screen until they have been read.
finish() {
    if [ -t 0 ] && [ -t 1 ]; then
        printf 'Press Enter to close this window. '
        read -r _ || true
    fi
    exit "$1"
}

if [ "$#" -ne 1 ] || [ -z "$1" ]; then
    echo "Usage: Msl.sh SOURCE   (a Fortran source file, for example ind.For)" >&2
    finish 2
fi

source=$1
if [ ! -f "$source" ]; then
    echo "Msl.sh: there is no source file named \"$source\"." >&2
    finish 1
fi
if ! command -v gfortran >/dev/null 2>&1; then
    echo "Msl.sh: gfortran is not installed, so \"$source\" cannot be compiled." >&2
    echo "Install it with: sudo apt-get install gfortran" >&2
    finish 127
fi

# A name that begins with "-" would be taken for an option.
case $source in
-*) source=./$source ;;
esac
name=${source##*/}
stem=${name%.*}
[ -n "$stem" ] || stem=$name
program=${source%"$name"}$stem.exe

# gfortran knows .f90 and the like by their names; ".For" and other names are read as
# fixed-form Fortran.
case $name in
*.f90 | *.F90 | *.f95 | *.F95 | *.f03 | *.F03 | *.f08 | *.F08) language=f95 ;;
*) language=f77 ;;
esac

echo "Compiling \"$source\" into \"$program\" ..."
if gfortran -O2 -x "$language" -o "$program" "$source"; then
    echo "Done: \"$program\" is ready."
    finish 0
fi
echo "Msl.sh: gfortran could not compile \"$source\"." >&2
finish 1
