# Run at build time (cmake -DDEST=<folder> -P bundled_font.cmake) by the
# target orbt_fonts: copies Noto Sans from the installed Debian package
# fonts-noto-core (scripts/deps.sh installs it) into DEST, the "fonts"
# folder beside the program, where start-up looks for its bundled font.
# The font is never committed. Without the package nothing is copied and
# the program falls back to an installed sans font (DejaVu Sans).
set(candidates
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/noto/NotoSans-Regular.ttf)
foreach(font ${candidates})
  if(EXISTS "${font}")
    file(MAKE_DIRECTORY "${DEST}")
    file(COPY_FILE "${font}" "${DEST}/NotoSans-Regular.ttf" ONLY_IF_DIFFERENT)
    return()
  endif()
endforeach()
message(STATUS "Noto Sans is not installed (Debian: fonts-noto-core); the modern text "
               "falls back to DejaVu Sans")
